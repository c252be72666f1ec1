#include "bus/config_reads.h"

#include "core/param_blocks.h"
#include "protocol/codec.h"

namespace rz {

namespace {

// A block read is taken only with the byte count of the registers asked, so a short reply is
// refused instead of being read past its end.
std::string Block_prefix(int count) {
    return "03" + Hex2(2 * count);
}

} // namespace

bool Read_group_block(const Register_read& read, const Group_spec& block, Param_set& set,
                      Scaling scaling) {
    const auto reply = read("03", Read_data(block.start, block.count));
    if (!reply || !Reply_ok(*reply, Block_prefix(block.count))) return false;
    Decode_group_reply(block.group, *reply, set, scaling);
    return true;
}

std::optional<int> Read_one_register(const Register_read& read, int reg) {
    const auto reply = read("03", Read_data(reg, 1));
    if (!reply || !Reply_ok(*reply, Block_prefix(1))) return std::nullopt;
    return Reply_register(*reply, 0);
}

std::optional<Analog_offsets> Read_held_offsets(const Register_read& read) {
    const auto reply = read("03", Read_data(Offzero_register, 2));
    if (!reply || !Reply_ok(*reply, Block_prefix(2))) return std::nullopt;
    return Analog_offsets{Reply_register(*reply, 0), Reply_register(*reply, 1)};
}

bool Read_every_tab(const std::function<bool(int tab)>& read_tab) {
    bool all = true;
    for (int tab : Whole_read_tabs) {
        bool read = false;
        for (int attempt = 0; attempt < Whole_read_attempts && !read; ++attempt)
            read = read_tab(tab);
        all = all && read;
    }
    return all;
}

} // namespace rz
