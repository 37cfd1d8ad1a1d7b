#pragma once
// The file and blueprint browsers (screens 13 and 24).
namespace vdx {

// The set-up of the file browser: it opens screen 13.
void start_showFiles();
void start_showBuildings();
// The list of files the browser shows.
void readfiles();
void do_showfiles();      // screen 13
void do_showbuildings();  // screen 24

}  // namespace vdx
