#pragma once
// Registration of the menu handlers by item name.

// The application-level handlers, registered once at start-up on the application object.
void _ApplicationAddMenuHandlers();
