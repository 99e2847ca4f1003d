/*
 * Creates the ANSI bank file and the reference reading of it. WriteAnsiBankFile converts the
 * generated UTF-16 bank to the active code page and writes it. ReadFileReference then times
 * ReadBankFile on that file.
 */
#include "bench/windows/bank_file.h"

#include <algorithm>
#include <vector>

#include "bench/banks/bank_generator.h"
#include "bench/windows/bench_support.h"
#include "search_window/read_bank_file.h"

#include <shlobj.h>

bool WriteAnsiBankFile(int lines, const std::u16string& path)
{
    std::string bytes;
    {
        const std::u16string bank = GenerateBank(lines);
        const auto* units = reinterpret_cast<const wchar_t*>(bank.data());
        const int size = static_cast<int>(bank.size());
        // The first call has no buffer and returns the byte length the conversion needs; the
        // second call fills the resized string.
        const int length = WideCharToMultiByte(CP_ACP, 0, units, size, nullptr, 0, nullptr, nullptr);
        bytes.resize(static_cast<std::size_t>(length));
        WideCharToMultiByte(CP_ACP, 0, units, size, bytes.data(), length, nullptr, nullptr);
    }
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    // Success needs WriteFile to succeed and also every byte to have been written.
    const bool wrote = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0 &&
                       written == bytes.size();
    CloseHandle(file);
    return wrote;
}

ReadReference ReadFileReference(const std::u16string& path)
{
    ReadReference reference;
    std::vector<double> times;
    for (int run = 0; run < 3; ++run) {
        // The previous text is cleared and its memory is asked back before each read, so a run
        // does not hold two copies of the bank at once.
        reference.text.clear();
        reference.text.shrink_to_fit();
        const double start = NowMs();
        reference.text = ReadBankFile(path);
        times.push_back(NowMs() - start);
    }
    // With three runs, Median returns the middle time.
    reference.ms = Median(times);
    return reference;
}
