#pragma once
// The configuration of the golden files tests/files/golden/setup_it.stp and setup_en.stp:
// every one of the 39 values differs from a new window's, one list has nothing selected
// and the texts keep the leading blanks the fields show.
#include "core/param_set.h"

namespace rz::test {

inline Param_set Golden_set() {
    Param_set set = Initial_param_set(1);
    set.Set1 = "   1500";
    set.Set2 = "   2500";
    set.Capac = "  10000";
    set.Sensib = " 1.9985";
    set.Teonet = "   6000";
    set.Teotara = "    500";
    set.OpMode = 2;
    set.ValDiv = 10;
    set.Filtro = " 7";
    set.Stabilita = " 3";
    set.Autozero = "  2.5";
    set.Inseguimento = " 1";
    set.ZeroBand = "150";
    set.NeLor1 = 1;
    set.ApCh1 = 1;
    set.PoNe1 = 1;
    set.NoSta1 = 1;
    set.Iste1 = "    10";
    set.Disab1 = "  25";
    set.RiEcc1 = "   5";
    set.NeLor2 = 2;
    set.ApCh2 = 1;
    set.PoNe2 = -1;
    set.NoSta2 = 1;
    set.Iste2 = "    20";
    set.Disab2 = "  50";
    set.RiEcc2 = "  12";
    set.Baud = 4;
    set.ModSer = 5;
    set.Indir = "17";
    set.RiRis = " 20";
    set.DatiCom1 = 6;
    set.ProtoCom2 = 0;
    set.AddrCom2 = " 45";
    set.BRCom2 = 2;
    set.FsAna = "   8000";
    set.TipoAna = 1;
    set.CampoAna = 3;
    set.RifZero = "    100";
    return set;
}

} // namespace rz::test
