#pragma once
// A plug-in module loaded as the host loads it: the library is opened, its interface version
// checked, its module object created and started; at the end the module object is stopped and
// deleted and the library closed.
#include <string>

class OdRxModule;

namespace cadhost
{
class LoadedModule
{
public:
    // Raises HostError(kModuleFailed) with the reason when any step fails; what was done is undone.
    explicit LoadedModule(const std::string& path);
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    OdRxModule* module() const { return m_module; }
    const std::string& path() const { return m_path; }

private:
    void Close();

    std::string m_path;
    void* m_library = nullptr;
    OdRxModule* m_module = nullptr;
    bool m_started = false;
};

// The module that the host loads when none is named: the one beside the host's executable.
std::string DefaultModulePath();
} // namespace cadhost
