// The window recording on a medium whose syncs hang, as a network share whose server went
// away: the window goes on taking every second, stops, and asks before it closes while the
// files are not written. Every second reaches the medium once it answers again, or, while it
// still hangs, the folder picked while the files were being written; the status line then
// clears and the window closes without a question.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "MeasurementProbe.h"
#include "WindowHarness.h"
#include "resources/MainWindowTexts.h"
#include "support/FuseFolder.h"
#include "support/RecordingReaders.h"

namespace {

// Long beyond anything that must happen; the waits end as soon as it does.
constexpr int kEventWaitMs = 60000;

}  // namespace

TEST(MainWindowMedium, AHungMediumFreezesNothingAndEverySecondReachesItOrTheFolderPicked)
{
    for (const bool pick : {false, true}) {
        SCOPED_TRACE(pick ? "another folder picked" : "the medium answers again");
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
        log.SetTimes({.stuckAfter = std::chrono::seconds(2)});
        // A frame numbered seq carries EEG 10 * seq µV and EMG -20 * seq µV.
        const auto post = [&](int code, int seq = 0) {
            sFrameSnapshot f;
            f.sequence = f.highestSequence = seq;
            std::fill_n(f.samples, kSampleRate, 10.0f * seq);
            std::fill_n(f.samples + kSampleRate, kSampleRate, -20.0f * seq);
            if (code == kLinkNewFrame)
                h.wave->frames.push_back(f);
            h.Probe().Post(code, h.wave->generation);
            WindowHarness::Flush();
        };
        h.dlg->SetMode(1);
        post(kLinkFirstData);
        constexpr int kSeconds = 10;
        for (int seq = 1; seq <= 3; ++seq)
            post(kLinkNewFrame, seq);
        ASSERT_EQ(log.WaitForFiles(), 1);

        medium.SetSyncWait(3600 * 1000);
        post(kLinkNewFrame, 4);
        ASSERT_TRUE(QTest::qWaitFor([&] { return medium.SyncWaits(); }, kEventWaitMs));
        // The recording's thread waits in a sync; the window takes every second all the same,
        // stops, and tells that the files are still being written.
        for (int seq = 5; seq <= kSeconds; ++seq) {
            post(kLinkNewFrame, seq);
            EXPECT_EQ(CMeasurementProbe(*h.dlg).Positions().size(), static_cast<std::size_t>(seq));
        }
        h.dlg->SetMode(1);
        post(kLinkStopAccepted);
        EXPECT_EQ(h.dlg->GetMode(), 0);
        const auto filesText = [&] { return h.Item<QLabel>(1094)->text(); };
        EXPECT_EQ(filesText(), QString::fromUtf8(kTextFilesBeingWritten));
        const std::string elsewhere = dir.file("elsewhere");
        if (pick) {
            // Picked while the files are still being written: once the medium has not answered
            // for a while, the whole recording goes there while the medium still hangs.
            log.SetFolder(elsewhere);
        } else {
            // A close waits a moment, then asks; No keeps the window.
            h.prompter->answers = {IDNO};
            EXPECT_FALSE(h.dlg->close());
            ASSERT_TRUE(QTest::qWaitFor([&] { return !h.prompter->shown.empty(); }, kEventWaitMs));
            EXPECT_EQ(h.prompter->shown[0].text, QString::fromUtf8(kTextConfirmGiveUpRecording));
            EXPECT_EQ(h.prompter->shown[0].buttons, ePromptButtons::YesNo);
            EXPECT_TRUE(h.dlg->isVisible());
            EXPECT_TRUE(medium.SyncWaits());
            medium.SetSyncWait(0);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return filesText() != QString::fromUtf8(kTextFilesBeingWritten); },
                                    kEventWaitMs));
        EXPECT_NE(filesText(), QString::fromUtf8(kTextFilesHeld));
        EXPECT_EQ(medium.SyncWaits(), pick);
        const std::string folder = pick ? elsewhere : medium.backing + "/night";
        const recfiles::sEdf edf = recfiles::ReadEdf(folder + "/" + log.GetEdfFileName());
        ASSERT_EQ(edf.recordCount, kSeconds);
        ASSERT_EQ(edf.StoredRecords(), kSeconds);
        for (int k = 0; k < kSeconds; ++k)
            EXPECT_NEAR(edf.Physical(k, 0, 0), (k + 1) * 10, edf.Step(0)) << k;
        EXPECT_EQ(recfiles::ReadCsv(folder + "/" + log.GetCsvFileName()).emg.back(), -20.0 * kSeconds);
        // Nothing left to ask about.
        const std::size_t asked = h.prompter->shown.size();
        EXPECT_TRUE(h.dlg->close());
        EXPECT_EQ(h.prompter->shown.size(), asked);
    }
}
