#include "FixtureFiles.h"

#include <IGESControl_Controller.hxx>
#include <IGESControl_Writer.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <STEPControl_Writer.hxx>
#include <stdexcept>

namespace testsupport
{
std::filesystem::path SampleFile(const std::string& relative)
{
    return std::filesystem::path(OCCT_DATA_DIR) / relative;
}

namespace
{
// The writers report every transfer on the console; a test log needs none of it.
struct SilentWriters
{
    SilentWriters() : saved(Message::DefaultMessenger()->Printers())
    {
        Message::DefaultMessenger()->ChangePrinters().Clear();
    }
    ~SilentWriters() { Message::DefaultMessenger()->ChangePrinters() = saved; }
    Message_SequenceOfPrinters saved;
};
} // namespace

void WriteIges(const TopoDS_Shape& shape, const std::filesystem::path& file)
{
    SilentWriters quiet;
    IGESControl_Controller::Init();
    // Mode 1: faces, shells and solids as BRep entities, so they come back as such.
    IGESControl_Writer writer("MM", 1);
    if (!writer.AddShape(shape) || (writer.ComputeModel(), !writer.Write(file.string().c_str())))
        throw std::runtime_error("cannot write IGES fixture " + file.string());
}

void WriteStep(const TopoDS_Shape& shape, const std::filesystem::path& file)
{
    SilentWriters quiet;
    STEPControl_Writer writer;
    if (writer.Transfer(shape, STEPControl_AsIs) != IFSelect_RetDone ||
        writer.Write(file.string().c_str()) != IFSelect_RetDone)
        throw std::runtime_error("cannot write STEP fixture " + file.string());
}
} // namespace testsupport
