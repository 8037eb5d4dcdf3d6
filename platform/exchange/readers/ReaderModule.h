#pragma once
// What a reader module offers the worker: one function that makes its format's reader, which the
// worker owns and deletes, and one that makes what transfers the roots the reader loaded.
#include <Message_ProgressRange.hxx>
#include <Standard_Handle.hxx>
#include <TopoDS_Shape.hxx>
#include <XSControl_Reader.hxx>
#include <XSControl_TransferReader.hxx>
#include <XSControl_WorkSession.hxx>

#define TARVEX_READER_MODULE_API __attribute__((visibility("default")))

// Transfers the roots of a file its reader loaded, one at a time, as OpenCASCADE's
// XSControl_TransferReader::TransferOne does. A format whose transfer needs more than that derives
// from it; the worker deletes it before the reader.
class RootTransfer
{
public:
    explicit RootTransfer(XSControl_Reader& reader)
        : m_reader(reader), m_transfer(reader.WS()->TransferReader())
    {
    }
    virtual ~RootTransfer() = default;
    RootTransfer(const RootTransfer&) = delete;
    RootTransfer& operator=(const RootTransfer&) = delete;

    // Transfers root `index` (1 to NbRootsForTransfer) and returns its shape, null when it gave none.
    virtual TopoDS_Shape Transfer(Standard_Integer index, const Message_ProgressRange& range)
    {
        return TransferOne(m_reader.RootForTransfer(index), range);
    }

protected:
    TopoDS_Shape TransferOne(const Handle(Standard_Transient) & root, const Message_ProgressRange& range)
    {
        if (m_transfer->TransferOne(root, Standard_True, range) == 0)
            return TopoDS_Shape();
        return m_transfer->ShapeResult(root);
    }

    XSControl_Reader& m_reader;
    Handle(XSControl_TransferReader) m_transfer;
};

// The names the worker looks the functions up by, and their types.
#define TARVEX_NEW_READER_SYMBOL "TarvexNewReader"
using TarvexNewReaderFunction = XSControl_Reader* (*)();
#define TARVEX_NEW_ROOT_TRANSFER_SYMBOL "TarvexNewRootTransfer"
using TarvexNewRootTransferFunction = RootTransfer* (*)(XSControl_Reader& reader);
