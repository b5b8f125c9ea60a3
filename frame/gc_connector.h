// Connector to an outside graphics client running in the host process. Each
// module that links it keeps its own binding; the only question it answers
// is whether a usable client is present.
#pragma once

// Searches for a client (unless one was already found) and binds its
// extension entry points; true when "gcClientID" is bound. Writes a log line
// each time it searches and finds none.
bool gcConnect();

// True when a client was found and "gcClientID" is bound. Never searches.
bool gcClientPresent();
