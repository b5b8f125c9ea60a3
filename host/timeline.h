// The timeline of a run: its event log (host/events.h) told one line an
// event, in words, for a person following the mission:
//
//   00:12.40  EVA1 lets go of FOS at SM1 ASP: SECURED
//
// Simulated time as mm:ss.hh, then what happened. A part let go and hung
// elsewhere in the same frame reads as one line, and a note that shows
// within a few frames of a part hung or let go is told on that line.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "events.h"

namespace host {

// mm:ss.hh of a simulated time ("12:04.20"); minutes go on past 59.
std::string clockText(double seconds);

// The lines of the timeline of these events, in order.
std::vector<std::string> timeline(const std::vector<Event>& events);

// Reads an event log, one JSON object a line (blank lines skipped), and
// writes its timeline. A line that is no event throws Error "FILE:LINE: ...".
void printTimeline(std::istream& log, const std::string& file, std::ostream& out);

}  // namespace host
