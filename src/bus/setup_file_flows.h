#pragma once
// Opening and saving setup files from the setup window: the loop's file step. Saving reads
// the whole configuration first (unless offline) and writes the fields as they are;
// opening fills the fields from the file and, while connected, writes the groups into the
// instrument one after the other, each waited for and reported when it fails.

#include <span>
#include <string>

#include "bus/file_flow_loop.h"
#include "bus/file_window.h"
#include "files/setup_file.h"

namespace rz {

// The step the loop runs every pass, offline too: nothing while File_request is 0.
void Serve_file_request(File_flow_loop& loop, File_window& window);

void Save_flow(File_flow_loop& loop, File_window& window);
void Open_flow(File_flow_loop& loop, File_window& window);
// The bytes of the named file into the fields, and into the instrument while connected,
// the groups in the order given (the window's own order unless told otherwise).
void Load_setup_file(File_flow_loop& loop, File_window& window, const std::string& name,
                     const std::string& bytes,
                     std::span<const Setup_file_write> order = Setup_file_writes());

} // namespace rz
