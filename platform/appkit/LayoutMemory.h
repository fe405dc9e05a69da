#pragma once
// Memory for laying out long paragraphs. Every change of a paragraph lays it out again
// in arrays as long as the paragraph; blocks that large go back to the system when
// freed and come back as fresh pages, whose faults cost a key in a paragraph of a
// million characters a fifth of its time. Once a text view shows a paragraph that
// long, up to 64 MB of such blocks stay with the program between keys; until then
// freed memory goes back to the system as usual.
namespace appkit {

void KeepLayoutMemoryBetweenKeys();

} // namespace appkit
