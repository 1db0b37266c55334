// SPDX-License-Identifier: MIT
#include "zip_member.hh"

#include <algorithm>
#include <cstdint>

#include <zlib.h>

#include "formats/little_endian.hh"

namespace gbw {

namespace {

// Recognises a ZIP archive and unpacks its first member into memory. first_zip_member() works from
// the local header at the very start and does not consult the archive's central directory. It
// finds where the data begins, then copies a stored member or inflates a deflated one, refusing
// any that would pass the caller's bound.
constexpr std::uint32_t local_header_signature = 0x04034B50;
constexpr std::size_t local_header_length = 30;
constexpr std::uint16_t method_stored = 0;
constexpr std::uint16_t method_deflated = 8;

} // namespace

bool is_zip(std::span<const std::uint8_t> bytes) {
    // The size is tested first, so that u32_at() has its four bytes.
    return bytes.size() >= 4 && u32_at(bytes, 0) == local_header_signature;
}

bool first_zip_member(std::span<const std::uint8_t> archive, std::size_t bound,
                      std::vector<std::uint8_t>& member, std::string& reason) {
    if (!is_zip(archive) || archive.size() < local_header_length) {
        reason = "its ZIP archive ends inside the first member's header";
        return false;
    }
    const std::uint32_t method = u16_at(archive, 8);
    // The name and the extra field, whose lengths stand at 26 and 28, lie between header and data:
    // a name of 8 bytes and no extra field put the data at 30 + 8 = 38.
    const std::size_t data_at =
        local_header_length + u16_at(archive, 26) + std::size_t{u16_at(archive, 28)};
    if (data_at > archive.size()) {
        reason = "its ZIP archive ends inside the first member's header";
        return false;
    }
    const auto data = archive.subspan(data_at);
    member.clear();
    if (method == method_stored) {
        // The stored size may be in a descriptor after the data: take what is there.
        const std::size_t size = u32_at(archive, 18) ? u32_at(archive, 18) : data.size();
        if (size > data.size()) {
            reason = "its ZIP archive ends inside the first member";
            return false;
        }
        if (size > bound) {
            reason = "its ZIP archive's first member is over " + std::to_string(bound) + " bytes";
            return false;
        }
        member.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(size));
        return true;
    }
    if (method != method_deflated) {
        reason = "its ZIP archive's first member is packed by method " + std::to_string(method) +
                 ", not by deflate";
        return false;
    }
    z_stream z{};
    // Negative window bits mean raw deflate, the form ZIP members have, without zlib's header and
    // checksum.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
        reason = "its ZIP archive cannot be unpacked";
        return false;
    }
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(std::min<std::size_t>(data.size(), UINT32_MAX));
    std::uint8_t chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        // Input that is cut off ends the loop too: once it is used up and no more output comes,
        // inflate() returns Z_BUF_ERROR.
        status = inflate(&z, Z_NO_FLUSH);
        const std::size_t made = sizeof chunk - z.avail_out;
        // Checked before the chunk is added, so `member` never grows past the bound here.
        // Returning early has to free zlib's state itself.
        if (member.size() + made > bound) {
            inflateEnd(&z);
            reason = "its ZIP archive's first member is over " + std::to_string(bound) + " bytes";
            return false;
        }
        member.insert(member.end(), chunk, chunk + made);
        if (status == Z_BUF_ERROR && z.avail_in == 0) break;
    }
    inflateEnd(&z);
    // Only Z_STREAM_END means a whole member; otherwise `member` may hold the part unpacked so
    // far.
    if (status != Z_STREAM_END) {
        reason = status == Z_BUF_ERROR || status == Z_OK
                     ? "its ZIP archive ends inside the first member"
                     : "its ZIP archive's first member is damaged";
        return false;
    }
    return true;
}

} // namespace gbw
