#pragma once
// Why a line could not be opened, or why it went away; the system's own words come with it.

namespace rz {

// The last five are a device server's: its address, its host, its answer.
enum class Port_problem {
    None,
    Not_found,
    No_permission,
    In_use,
    Not_serial,
    Gone,
    Other,
    Bad_address,
    Unknown_host,
    Refused,
    No_answer,
    Settings_refused,
};

} // namespace rz
