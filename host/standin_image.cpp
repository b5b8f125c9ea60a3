#include "standin_image.h"

#include <algorithm>
#include <cstring>

namespace host {
namespace {

constexpr std::uint32_t kFileAlign = 0x200;
constexpr std::uint32_t kSectionAlign = 0x1000;
constexpr std::uint32_t kSectionRva = 0x1000;  // the one section, after the headers
constexpr std::uint32_t kNtOffset = 0x40;      // the PE headers, after the MS-DOS header
constexpr std::uint32_t kOptionalSize = 240;   // PE32+ optional header with 16 directories
constexpr std::uint32_t kExportDirSize = 40;
constexpr std::uint32_t kThunkSize = 16;  // movabs rax, target; jmp rax; padding

std::uint32_t alignUp(std::uint32_t n, std::uint32_t a) { return (n + a - 1) / a * a; }

// Little-endian writes into a byte buffer that grows as needed.
class Bytes {
public:
    std::vector<std::uint8_t> data;
    void put(std::uint32_t at, std::uint64_t value, int size) {
        if (data.size() < at + size) data.resize(at + size);
        for (int i = 0; i < size; ++i) data[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    void u16(std::uint32_t at, std::uint16_t v) { put(at, v, 2); }
    void u32(std::uint32_t at, std::uint32_t v) { put(at, v, 4); }
    void u64(std::uint32_t at, std::uint64_t v) { put(at, v, 8); }
    void text(std::uint32_t at, const std::string& s) {  // with its terminator
        if (data.size() < at + s.size() + 1) data.resize(at + s.size() + 1);
        std::memcpy(&data[at], s.c_str(), s.size() + 1);
    }
};

}  // namespace

std::vector<std::uint8_t> standInImage(const std::string& file, std::vector<ImageExport> exports) {
    // GetProcAddress searches the name table by halves: names in byte order.
    std::sort(exports.begin(), exports.end(), [](const ImageExport& a, const ImageExport& b) {
        return std::strcmp(a.name.c_str(), b.name.c_str()) < 0;
    });
    const auto n = static_cast<std::uint32_t>(exports.size());

    // The section, as offsets from its start: the export directory, its three
    // tables and its names (the directory's extent: an address inside it
    // would read as a forwarder), then the jumps, then an empty relocation
    // block (nothing to fix wherever the image lands).
    Bytes sec;
    const std::uint32_t functions = kExportDirSize;
    const std::uint32_t names = functions + 4 * n;
    const std::uint32_t ordinals = names + 4 * n;
    std::uint32_t strings = ordinals + 2 * n;
    sec.text(strings, file);
    sec.u32(12, kSectionRva + strings);  // Name
    strings += static_cast<std::uint32_t>(file.size()) + 1;
    for (std::uint32_t i = 0; i < n; ++i) {
        sec.text(strings, exports[i].name);
        sec.u32(names + 4 * i, kSectionRva + strings);
        sec.u16(ordinals + 2 * i, static_cast<std::uint16_t>(i));
        strings += static_cast<std::uint32_t>(exports[i].name.size()) + 1;
    }
    const std::uint32_t export_size = strings;
    sec.u32(16, 1);  // Base
    sec.u32(20, n);  // NumberOfFunctions
    sec.u32(24, n);  // NumberOfNames
    sec.u32(28, kSectionRva + functions);
    sec.u32(32, kSectionRva + names);
    sec.u32(36, kSectionRva + ordinals);

    const std::uint32_t thunks = alignUp(export_size, kThunkSize);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t at = thunks + kThunkSize * i;
        sec.u16(at, 0xB848);  // movabs rax, imm64
        sec.u64(at + 2, reinterpret_cast<std::uintptr_t>(exports[i].target));
        sec.u16(at + 10, 0xE0FF);  // jmp rax
        sec.u32(at + 12, 0xCCCCCCCC);
        sec.u32(functions + 4 * i, kSectionRva + at);
    }
    const std::uint32_t relocs = thunks + kThunkSize * n;
    sec.u32(relocs, kSectionRva);  // page
    sec.u32(relocs + 4, 8);        // block size: the header alone
    const auto section_size = static_cast<std::uint32_t>(sec.data.size());

    // The headers: MS-DOS stub header, PE signature, file header, optional
    // header, one section header.
    Bytes img;
    img.u16(0, 0x5A4D);  // "MZ"
    img.u32(0x3C, kNtOffset);
    img.u32(kNtOffset, 0x00004550);  // "PE\0\0"
    const std::uint32_t fh = kNtOffset + 4;
    img.u16(fh + 0, 0x8664);  // x86-64
    img.u16(fh + 2, 1);       // sections
    img.u16(fh + 16, kOptionalSize);
    img.u16(fh + 18, 0x2000 | 0x0020 | 0x0002);  // DLL, large addresses, executable image
    const std::uint32_t oh = fh + 20;
    const std::uint32_t headers = alignUp(oh + kOptionalSize + 40, kFileAlign);
    const std::uint32_t raw_size = alignUp(section_size, kFileAlign);
    img.u16(oh + 0, 0x20B);     // PE32+
    img.u32(oh + 4, raw_size);  // SizeOfCode
    img.u32(oh + 16, 0);        // AddressOfEntryPoint: none
    img.u32(oh + 20, kSectionRva);
    img.u64(oh + 24, 0x6F0000000);  // ImageBase: moved by the loader when taken
    img.u32(oh + 32, kSectionAlign);
    img.u32(oh + 36, kFileAlign);
    img.u16(oh + 40, 6);                                                   // operating system version
    img.u16(oh + 48, 6);                                                   // subsystem version
    img.u32(oh + 56, kSectionRva + alignUp(section_size, kSectionAlign));  // SizeOfImage
    img.u32(oh + 60, headers);
    img.u16(oh + 68, 3);                // console subsystem
    img.u16(oh + 70, 0x0100 | 0x0040);  // NX compatible, dynamic base
    img.u64(oh + 72, 0x100000);         // stack reserve
    img.u64(oh + 80, 0x1000);           // stack commit
    img.u64(oh + 88, 0x100000);         // heap reserve
    img.u64(oh + 96, 0x1000);           // heap commit
    img.u32(oh + 108, 16);              // data directories
    img.u32(oh + 112, kSectionRva);     // export directory
    img.u32(oh + 116, export_size);
    img.u32(oh + 112 + 8 * 5, kSectionRva + relocs);  // base relocations
    img.u32(oh + 116 + 8 * 5, 8);
    const std::uint32_t sh = oh + kOptionalSize;
    img.text(sh, ".text");
    img.u32(sh + 8, section_size);
    img.u32(sh + 12, kSectionRva);
    img.u32(sh + 16, raw_size);
    img.u32(sh + 20, headers);
    img.u32(sh + 36, 0x20 | 0x40 | 0x20000000 | 0x40000000);  // code, data, execute, read

    img.data.resize(headers + raw_size, 0);
    std::copy(sec.data.begin(), sec.data.end(), img.data.begin() + headers);
    return img.data;
}

}  // namespace host
