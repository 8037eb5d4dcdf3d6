#include "ChannelProgress.h"

namespace exchange
{
namespace
{
constexpr int kSteps = 1000;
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
