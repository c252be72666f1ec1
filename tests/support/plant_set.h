#pragma once
// A plant's configuration for the tests that write one into an instrument: unlike the
// simulator's own in most groups, within every check, for the simulator's division code 9
// (step 1).
#include "core/param_set.h"

namespace rz::test {

inline Param_set Plant_set(int address) {
    Param_set set = Initial_param_set(address);
    set.Set1 = "   150";
    set.Set2 = "   250";
    set.Capac = "  5000";
    set.Sensib = " 2.5000";
    set.Teonet = "  2000";
    set.Teotara = "   300";
    set.OpMode = 1;
    set.Filtro = " 7";
    set.Stabilita = " 3";
    set.ZeroBand = "150";
    set.Iste1 = "     4";
    set.RiEcc2 = "  12";
    set.Baud = 3;
    set.RiRis = " 20";
    set.FsAna = "  1800";
    set.CampoAna = 2;
    set.RifZero = "    10";
    return set;
}

} // namespace rz::test
