// The window recording on a medium whose syncs hang, as a network share whose server went
// away: the window goes on taking every second, stops and asks before it closes at once,
// and once the medium answers again every second reaches it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "MeasurementProbe.h"
#include "WindowHarness.h"
#include "resources/MainWindowTexts.h"
#include "support/FuseFolder.h"
#include "support/RecordingReaders.h"

namespace {

sFrameSnapshot Frame(int seq)
{
    sFrameSnapshot f;
    f.sequence = f.highestSequence = seq;
    for (int i = 0; i < kSampleRate; ++i) {
        f.samples[i] = static_cast<float>(seq * 10 + i % 7);
        f.samples[kSampleRate + i] = static_cast<float>(-seq * 20);
    }
    return f;
}

// Long beyond anything that must happen; the waits end as soon as it does.
constexpr int kEventWaitMs = 60000;

}  // namespace

TEST(MainWindowMedium, AHungMediumFreezesNothingAndEverySecondArrivesOnceItAnswers)
{
    TempDir dir;
    WindowHarness h{[](FakeWaveIo& w, MemoryProfile&) { w.receiverName = "TQS27123456"; }};
    // Gone before the window, so that a sync still waiting ends before the window waits for it.
    FuseFolder medium(dir);
    if (!medium.IsMounted())
        GTEST_SKIP() << "no FUSE folder: /dev/fuse or python3-fusepy is missing";
    CWaveLog& log = CMeasurementProbe(*h.dlg).WaveLog();
    log.SetFolder(medium.mountPoint + "/night");
    log.SetFileTypes(3);
    log.SetNamingMode(1);
    const auto post = [&](int code) {
        h.Probe().Post(code, h.wave->generation);
        WindowHarness::Flush();
    };
    h.dlg->SetMode(1);
    post(kLinkFirstData);
    constexpr int kSeconds = 10;
    for (int seq = 1; seq <= 3; ++seq) {
        h.wave->frames.push_back(Frame(seq));
        post(kLinkNewFrame);
    }
    ASSERT_EQ(log.WaitForFiles(), 1);

    medium.SetSyncWait(3600 * 1000);
    h.wave->frames.push_back(Frame(4));
    post(kLinkNewFrame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return medium.SyncWaits(); }, kEventWaitMs));
    // The recording's thread waits in a sync; the window takes every second all the same,
    // stops, and tells that the files are still being written.
    for (int seq = 5; seq <= kSeconds; ++seq) {
        h.wave->frames.push_back(Frame(seq));
        post(kLinkNewFrame);
        EXPECT_EQ(CMeasurementProbe(*h.dlg).Positions().size(), static_cast<std::size_t>(seq));
    }
    h.dlg->SetMode(1);
    post(kLinkStopAccepted);
    EXPECT_EQ(h.dlg->GetMode(), 0);
    const QString beingWritten = QString::fromUtf8(kTextFilesBeingWritten);
    EXPECT_EQ(h.Item<QLabel>(1094)->text(), beingWritten);
    // A close waits a moment, then asks; No keeps the window.
    h.prompter->answers = {IDNO};
    EXPECT_FALSE(h.dlg->close());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.prompter->shown.empty(); }, kEventWaitMs));
    EXPECT_EQ(h.prompter->shown[0].text, QString::fromUtf8(kTextConfirmGiveUpRecording));
    EXPECT_EQ(h.prompter->shown[0].buttons, ePromptButtons::YesNo);
    EXPECT_TRUE(h.dlg->isVisible());
    EXPECT_TRUE(medium.SyncWaits());

    // The medium answers again.
    medium.SetSyncWait(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.Item<QLabel>(1094)->text() != beingWritten; }, kEventWaitMs));
    const recfiles::sEdf edf = recfiles::ReadEdf(medium.backing + "/night/" + log.GetEdfFileName());
    ASSERT_EQ(edf.recordCount, kSeconds);
    ASSERT_EQ(edf.StoredRecords(), kSeconds);
    for (int k = 0; k < kSeconds; ++k)
        EXPECT_NEAR(edf.Physical(k, 0, 0), (k + 1) * 10, edf.Step(0)) << k;
    const recfiles::sCsv csv = recfiles::ReadCsv(medium.backing + "/night/" + log.GetCsvFileName());
    ASSERT_EQ(csv.emg.size(), 128u * kSeconds);
    EXPECT_EQ(csv.emg.back(), -20.0 * kSeconds);
    // Nothing left to ask about.
    EXPECT_TRUE(h.dlg->close());
    EXPECT_EQ(h.prompter->shown.size(), 1u);
}
