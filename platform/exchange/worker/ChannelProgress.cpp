#include "ChannelProgress.h"

namespace exchange
{
namespace
{
// A percent at a time: OpenCASCADE reports every entity it transfers, and a frame for each cost
// the transfer a quarter of its time.
constexpr int kSteps = 100;
} // namespace

ChannelProgress::ChannelProgress(WorkerChannel& channel, WorkerStage stage)
    : m_channel(channel), m_stage(stage)
{
}

void ChannelProgress::Show(const Message_ProgressScope&, const Standard_Boolean force)
{
    const double position = GetPosition();
    const int step = static_cast<int>(position * kSteps);
    int sent = m_sentStep.load();
    do
    {
        if (step <= sent && !force)
            return;
    } while (!m_sentStep.compare_exchange_weak(sent, step));
    m_channel.SendProgress(m_stage, position);
}
} // namespace exchange
