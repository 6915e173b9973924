// SPDX-License-Identifier: GPL-3.0-or-later
// velunar.com, the console launcher beside velunar.exe. A prompt runs it in place of the
// window program when "velunar" is typed: a command ("--report", "--help", "--version" or an
// unknown option) runs velunar.exe with the same arguments, shows what it writes at the prompt
// and ends with its exit status; anything else (a file name, or nothing) starts the window and
// gives the prompt back at once.
#include "commandline.h"
#include "consolerelay.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

// The exit status when velunar.exe cannot be started at all, as for a command that failed.
constexpr int StartFailed = 1;

std::wstring ownPath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

// Empty when the launcher's own path is unknown: a bare name would be looked for in the working
// folder, where anyone may have put a program of that name.
std::wstring programBesideLauncher() {
    const std::wstring path = ownPath();
    const std::size_t separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos)
        return {};
    return path.substr(0, separator + 1) + L"velunar.exe";
}

bool asksForCommand() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments)
        return false;
    const bool command = count > 1 && LauncherCommandLine::asksForCommand(arguments[1]);
    LocalFree(arguments);
    return command;
}

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

// A copy of one of the launcher's handles that velunar.exe inherits; none for none.
HANDLE inheritableCopy(HANDLE handle) {
    HANDLE copy = nullptr;
    if (handle && handle != INVALID_HANDLE_VALUE)
        DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE,
                        DUPLICATE_SAME_ACCESS);
    return copy;
}

void printError(const std::wstring& line) {
    const std::wstring text = L"velunar: " + line + L"\n";
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (isConsole(error)) {
        DWORD written = 0;
        WriteConsoleW(error, text.data(), DWORD(text.size()), &written, nullptr);
        return;
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(std::size_t(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    std::fflush(stderr);
}

int reportStartFailure(const std::wstring& program) {
    const DWORD error = GetLastError();
    wchar_t* reason = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, 0, reinterpret_cast<LPWSTR>(&reason), 0, nullptr);
    std::wstring text = reason ? reason : std::to_wstring(error);
    LocalFree(reason);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    printError(L"не удалось запустить " + program + L": " + text);
    return StartFailed;
}

// The output or the error stream of velunar.exe: the launcher's own one, or, where that is a
// console, a pipe whose other end a thread copies to the console in its own characters.
class StandardStream {
public:
    explicit StandardStream(DWORD which) : m_own(GetStdHandle(which)) {
        if (isConsole(m_own)) {
            SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
            if (CreatePipe(&m_readEnd, &m_forProgram, &inheritable, 0))
                SetHandleInformation(m_readEnd, HANDLE_FLAG_INHERIT, 0);
        } else {
            m_forProgram = inheritableCopy(m_own);
        }
    }
    StandardStream(const StandardStream&) = delete;
    StandardStream& operator=(const StandardStream&) = delete;
    ~StandardStream() {
        closeProgramEnd();
        if (m_relay.joinable())
            m_relay.join();
        if (m_readEnd)
            CloseHandle(m_readEnd);
    }

    HANDLE forProgram() const { return m_forProgram; }

    // Once the program holds its copy, the launcher's own is closed, so that the pipe ends with
    // the program; the relay then runs until then.
    void startRelay() {
        closeProgramEnd();
        if (m_readEnd)
            m_relay = std::thread(ConsoleRelay::relay, m_readEnd, m_own);
    }

private:
    void closeProgramEnd() {
        if (m_forProgram)
            CloseHandle(m_forProgram);
        m_forProgram = nullptr;
    }

    HANDLE m_own;
    HANDLE m_readEnd = nullptr;
    HANDLE m_forProgram = nullptr;
    std::thread m_relay;
};

// A job that ends velunar.exe with the launcher, so that Ctrl+C or a closed console stops the
// report as it stops any console program.
HANDLE jobEndingWithLauncher() {
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (!job)
        return nullptr;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    return job;
}

int runAtConsole(const std::wstring& program, std::wstring commandLine) {
    // The report reads nothing; the input is handed on as it is all the same.
    const HANDLE input = inheritableCopy(GetStdHandle(STD_INPUT_HANDLE));
    StandardStream output(STD_OUTPUT_HANDLE);
    StandardStream error(STD_ERROR_HANDLE);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output.forProgram();
    startup.hStdError = error.forProgram();
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                        CREATE_SUSPENDED, nullptr, nullptr, &startup, &process)) {
        const int status = reportStartFailure(program);
        if (input)
            CloseHandle(input);
        return status;
    }
    if (input)
        CloseHandle(input);
    HANDLE job = jobEndingWithLauncher();
    if (job)
        AssignProcessToJobObject(job, process.hProcess);
    ResumeThread(process.hThread);
    CloseHandle(process.hThread);
    output.startRelay();
    error.startRelay();

    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = StartFailed;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    if (job)
        CloseHandle(job);
    // The relays finish what the program wrote before the streams go away.
    return int(status);
}

int startWindow(const std::wstring& program, std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        return reportStartFailure(program);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}

} // namespace

int main() {
    const std::wstring program = programBesideLauncher();
    if (program.empty())
        return reportStartFailure(L"velunar.exe");
    std::wstring commandLine = LauncherCommandLine::forProgram(program, GetCommandLineW());
    if (asksForCommand())
        return runAtConsole(program, std::move(commandLine));
    return startWindow(program, std::move(commandLine));
}
