#pragma once
// The module object: it owns the three command objects and registers them with the host's command
// stack at start, removing them again at stop.
#include "TarvexCommands.h"
#include "drawing/RxModule.h"
#include "drawing/StaticRxObject.h"

class QVLTarvexModule : public OdRxModule
{
public:
    QVLTarvexModule() = default;
    ~QVLTarvexModule() override = default;

    // Loads the menu beside the module and adds the commands to the host's command stack.
    void initApp() override;
    // Removes the commands; the menu stays loaded.
    void uninitApp() override;

private:
    OdStaticRxObject<QVLTarvex_Tarvex> m_Tarvex;
    OdStaticRxObject<QVLTarvex_TarvexHelp> m_TarvexHelp;
    OdStaticRxObject<QVLTarvex_TarvexAbout> m_TarvexAbout;
};
