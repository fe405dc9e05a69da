#pragma once
// The start-up sequence, in its order.

void _InitFileTypes();
void _NewAppInstance();
void _EarlyStartup();   // file types, the application object with its menu bar, the application handlers
void _LateStartup();    // runs when the framework has completed its set-up; does nothing
int _Main();            // everything between the initialisers and the finalisers
