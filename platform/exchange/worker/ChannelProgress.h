#pragma once
// OpenCASCADE's progress of a transfer or a tessellation in the worker, sent to the library, which
// shows it on the host's progress line.
#include <Message_ProgressIndicator.hxx>
#include <atomic>

#include "WorkerChannel.h"

namespace exchange
{
class ChannelProgress : public Message_ProgressIndicator
{
public:
    ChannelProgress(WorkerChannel& channel, WorkerStage stage);

    // Called from the mesher's threads too; sends only when the figure moved by a step.
    void Show(const Message_ProgressScope& scope, const Standard_Boolean force) override;

    DEFINE_STANDARD_RTTI_INLINE(ChannelProgress, Message_ProgressIndicator)

private:
    WorkerChannel& m_channel;
    WorkerStage m_stage;
    std::atomic<int> m_sentStep{-1};
};
} // namespace exchange
