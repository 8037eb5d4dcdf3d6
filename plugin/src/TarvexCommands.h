#pragma once
// The module's three commands, all in the group "Tarvex Commands", each under one name that is
// both its global and its local name. The objects are stateless and live as members of the module
// object; the command stack never frees them.
#include "drawing/EdCommand.h"

class QVLTarvex_Tarvex : public OdEdCommand
{
public:
    const OdString groupName() const override;
    const OdString globalName() const override;
    const OdString localName() const override;
    // Imports an exchange file into the drawing of `context`.
    void execute(OdEdCommandContext* context) override;
};

class QVLTarvex_TarvexHelp : public OdEdCommand
{
public:
    const OdString groupName() const override;
    const OdString globalName() const override;
    const OdString localName() const override;
    // Opens the help file beside the module; the context is not used.
    void execute(OdEdCommandContext* context) override;
};

class QVLTarvex_TarvexAbout : public OdEdCommand
{
public:
    const OdString groupName() const override;
    const OdString globalName() const override;
    const OdString localName() const override;
    // Shows the about box; the context is not used.
    void execute(OdEdCommandContext* context) override;
};
