#pragma once
// The report that the import command writes on the command line, and how it is read back: one
// vocabulary for the plug-in that writes it and the host that reads it. The command's own result
// tells only that it ran, and the host's interfaces to the plug-in are fixed, so the report text
// is the one road by which the host learns whether an import failed and how much it read. Header
// only, so that the host can read it without linking the library.
#include <cwctype>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace brelix
{
// The import read its file: the count of elements of all kinds, as a wide printf format (%d).
inline constexpr const wchar_t* kImportedReport = L"Successfully imported %d objects\n";
// A command of the plug-in failed: the reason for the user (%s, a wide string).
inline constexpr const wchar_t* kFailureReport = L"Failure [%s]\n";
// A dialog of the command was cancelled: a failure too.
inline constexpr const wchar_t* kCancelledReport = L"Failure [Command cancelled]\n";

namespace report_detail
{
// The text of `format` before and after its one conversion ("%d", "%s").
inline std::pair<std::wstring_view, std::wstring_view> Around(std::wstring_view format)
{
    const std::size_t at = format.find(L'%');
    std::wstring_view after = format.substr(at + 2);
    if (!after.empty() && after.back() == L'\n')
        after.remove_suffix(1);
    return {format.substr(0, at), after};
}

// The positions in `output` where a line begins with `text`.
template <typename Each> void AtLineStarts(std::wstring_view output, std::wstring_view text, Each each)
{
    for (std::size_t at = output.find(text); at != std::wstring_view::npos; at = output.find(text, at + 1))
        if (at == 0 || output[at - 1] == L'\n')
            if (each(at + text.size()))
                return;
}
} // namespace report_detail

// The count of the first line of `output` (a command's text) that reports an import
// (kImportedReport), or nullopt when no line does.
inline std::optional<long> ImportedCountIn(std::wstring_view output)
{
    const auto [before, after] = report_detail::Around(kImportedReport);
    std::optional<long> count;
    report_detail::AtLineStarts(output, before,
                                [&, after = after](std::size_t at)
                                {
                                    std::size_t end = at;
                                    while (end < output.size() && end - at < 10 && std::iswdigit(output[end]))
                                        ++end;
                                    if (end == at || output.substr(end, after.size()) != after)
                                        return false;
                                    count = std::stol(std::wstring(output.substr(at, end - at)));
                                    return true;
                                });
    return count;
}

// Whether a line of `output` (a command's text) reports a failure (kFailureReport,
// kCancelledReport).
inline bool ReportsFailureIn(std::wstring_view output)
{
    bool failed = false;
    report_detail::AtLineStarts(output, report_detail::Around(kFailureReport).first,
                                [&failed](std::size_t) { return failed = true; });
    return failed;
}
} // namespace brelix
