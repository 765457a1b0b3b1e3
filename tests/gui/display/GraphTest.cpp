// The line graph drawn into images of known size, probed at pixels computed from its rules,
// and its behaviour as a widget (repaint flags, mouse presses, frame).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTest>

#include <cfloat>
#include <cmath>
#include <functional>
#include <vector>

#include "GraphTestSupport.h"
#include "display/Graph.h"
#include "display/GraphPainting.h"
#include "support/ScaledScreens.h"

namespace {

// Counted as the mark of pixels the graph left untouched: a rendered image is expected to hold
// none of it, and the 10 × 10 image filled with it before Draw(painter, 0, 0) keeps all 100.
constexpr QRgb kMagenta = qRgb(255, 0, 255);

// The graph of the checks at 800 × 200: "脳波データ", ±200, 0..30 with 3 grid lines, cursor 0.5.
void SetUpProbeGraph(CGraph& graph)
{
    // The last argument of each setter is the repaint flag; 0 sets the value without a repaint, as
    // GraphWidgetTest checks. The x grid count keeps its default of 3.
    graph.SetTitle(QStringLiteral("脳波データ"), 0);
    graph.SetYMax(200.0, 0);
    graph.SetYMin(-200.0, 0);
    graph.SetXMax(30.0, 0);
    graph.SetCursorFraction(0.5, 0);
}

TEST(GraphDrawTest, EmptyGraphShowsFrameGridZeroLineCursorAndTitle)
{
    CGraph graph;
    SetUpProbeGraph(graph);
    const QImage image = RenderGraph(graph);

    EXPECT_EQ(CountColour(image, kMagenta), 0) << "every pixel is painted";
    // At 800 × 200 the plot frame lies 60 pixels in from each side and 20 from top and bottom; (5,
    // 5) lies outside it.
    EXPECT_TRUE(PixelIs(image, 5, 5, kGraphBackground));
    // Frame along x = 60 and x = 740, y = 20 and y = 180.
    for (int y = 20; y <= 180; ++y) {
        EXPECT_TRUE(PixelIs(image, 60, y, kGraphGreen)) << y;
        EXPECT_TRUE(PixelIs(image, 740, y, kGraphGreen)) << y;
    }
    for (int x = 60; x <= 740; ++x) {
        EXPECT_TRUE(PixelIs(image, x, 20, kGraphGreen)) << x;
        EXPECT_TRUE(PixelIs(image, x, 180, kGraphGreen)) << x;
    }
    // One pixel outside each side edge is no longer green, so the frame is one pixel thick.
    EXPECT_FALSE(PixelIs(image, 59, 100, kGraphGreen));
    EXPECT_FALSE(PixelIs(image, 741, 100, kGraphGreen));

    // Dotted grid: rows 60 and 140 (row 100 lies under the zero line), columns 230 and 570.
    for (int row : {60, 140}) {
        // Grid rows are 20 + 160 × k / 4 (60, 100, 140) and columns 60 + 680 × k / 4 (230, 400,
        // 570), with 400 under the cursor. Row 61..739 holds 679 pixels, and about half of them
        // dotted falls in 300..380.
        const int dots = CountColour(image, kGraphGreen, 61, row, 739, row);
        EXPECT_GT(dots, 300) << row;
        EXPECT_LT(dots, 380) << row;
    }
    for (int column : {230, 570}) {
        // Rows 21..179 are 159 pixels, about half of them dotted giving 70..90.
        const int dots = CountColour(image, kGraphGreen, column, 21, column, 179);
        EXPECT_GT(dots, 70) << column;
        EXPECT_LT(dots, 90) << column;
    }
    // Row 59, just above grid row 60, holds no green, so a grid line is one pixel high.
    EXPECT_EQ(CountColour(image, kGraphGreen, 61, 59, 739, 59), 0);

    // Red zero line on row 100 inside the frame, broken only by the cursor.
    for (int x = 61; x <= 739; ++x)
        EXPECT_TRUE(PixelIs(image, x, 100, x == 400 ? kGraphBlack : kGraphRed)) << x;
    // Pixels 61..739 are 679; the cursor's black pixel at x = 400 leaves 678 red, and the count
    // over the whole image shows no red anywhere else.
    EXPECT_EQ(CountColour(image, kGraphRed), 739 - 61);

    // Black cursor at x = 400 from the top edge to just above the bottom edge.
    EXPECT_EQ(RowsWithColour(image, 400, kGraphBlack).size(), 159u);
    // Rows 21..179 make the 159; rows 20 and 180 at x = 400 stay green, as the frame loops above
    // check.
    EXPECT_TRUE(PixelIs(image, 400, 21, kGraphBlack));
    EXPECT_TRUE(PixelIs(image, 400, 179, kGraphBlack));

    // The title's grey glyphs stay in its cell: x = 400 − 2 × 12, y = 10 − 6, 5 × 12 wide.
    const int grey = CountColour(image, kGraphTitleGrey);
    EXPECT_GT(grey, 50);
    // The cell spans x = 376..435 (60 pixels) and y = 4..15 (12 rows); equal counts inside it and
    // over the whole image mean no grey lies outside.
    EXPECT_EQ(CountColour(image, kGraphTitleGrey, 376, 4, 435, 15), grey);
}

TEST(GraphDrawTest, TickValuesAndLabelsStandInTheirCells)
{
    CGraph graph;
    SetUpProbeGraph(graph);
    const QImage image = RenderGraph(graph);

    // y ticks: "%5.0f" at x = 20, y = 20 + i × 40 − 6, cells 30 × 12.
    int inCells = 0;
    // Five ticks, one per 40-pixel step from y = 20 to 180; each cell is 30 wide for five 6-pixel
    // characters and 12 high, so tick 0 covers rows 14..25.
    for (int i = 0; i < 5; ++i) {
        const int top = 14 + 40 * i;
        const int glyphs = CountColour(image, kGraphGreen, 20, top, 49, top + 11);
        EXPECT_GT(glyphs, 5) << i;
        inCells += glyphs;
    }
    // Columns 0..59 lie left of the frame, so the y label starting at x = 60 is not part of this
    // count.
    EXPECT_EQ(CountColour(image, kGraphGreen, 0, 0, 59, 199), inCells) << "nothing else left of the plot";

    // x ticks " 0", " 8", "15", "22", "30" at y = 186, x = 60 + j × 170 − 6.
    for (int j = 0; j < 5; ++j) {
        // Ticks step by 680 / 4 = 170 pixels, each two-character cell 12 wide; with "%2.0f" the
        // values 7.5 and 22.5 round to the even digit, giving " 8" and "22".
        const int left = 54 + 170 * j;
        EXPECT_GT(CountColour(image, kGraphGreen, left, 186, left + 11, 197), 5) << j;
    }
    // The y label "[y]" above the plot's upper left corner, the x label at the lower right.
    EXPECT_GT(CountColour(image, kGraphGreen, 60, 8, 77, 19), 5);
    EXPECT_GT(CountColour(image, kGraphGreen, 740, 168, 757, 179), 5);
}

TEST(GraphDrawTest, ZeroLineFollowsTheRangeAndHidesUnderTheFrame)
{
    CGraph graph;
    SetUpProbeGraph(graph);
    graph.SetYMin(-100.0, 0);
    graph.SetYMax(300.0, 0);
    const QImage shifted = RenderGraph(graph);
    // Over −100..300 and 160 rows, zero lies 300 / 400 × 160 = 120 rows below the top edge at 20,
    // on row 140.
    EXPECT_EQ(RowsWithColour(shifted, 100, kGraphRed), std::vector<int>{140});

    // 10..20: zero lies below, the line falls on the bottom edge and the frame covers it.
    graph.SetYMin(10.0, 0);
    graph.SetYMax(20.0, 0);
    EXPECT_EQ(CountColour(RenderGraph(graph), kGraphRed), 0);
    // −20..−10: zero lies above, under the top edge.
    graph.SetYMin(-20.0, 0);
    graph.SetYMax(-10.0, 0);
    EXPECT_EQ(CountColour(RenderGraph(graph), kGraphRed), 0);
    // Equal limits: no trace, the zero line on the bottom edge, and no fault.
    graph.SetYMin(5.0, 0);
    graph.SetYMax(5.0, 0);
    const std::vector<float> values(100, 5.0f);
    graph.SetData(values);
    const QImage flat = RenderGraph(graph);
    // With a zero span the hundred 5.0 values leave no black; the 159 found are the cursor's rows
    // 21..179 at x = 400.
    EXPECT_EQ(CountColour(flat, kGraphRed), 0);
    EXPECT_EQ(CountColour(flat, kGraphBlack), 159) << "only the cursor";
}

TEST(GraphDrawTest, ConstantInputDrawsOneRowAcrossThePlot)
{
    CGraph graph;
    SetUpProbeGraph(graph);
    graph.SetCursorFraction(0.0, 0);
    const std::vector<float> values(3840, 50.0f);
    graph.SetData(values);
    const QImage image = RenderGraph(graph);
    // 50 µV lies (200 − 50) / 400 × 160 = 60 rows below the top edge, on row 80.
    const int row = RowOfValue(50.0);
    ASSERT_EQ(row, 80);
    // Column 60 is checked too, where the trace lies over the left frame edge; the count over
    // 61..739 × 21..179 is 679, the trace's row and nothing more.
    for (int x = 60; x < 740; ++x)
        EXPECT_TRUE(PixelIs(image, x, row, kGraphBlack)) << x;
    // The trace is drawn over the frame, and nowhere else but on its row.
    EXPECT_EQ(CountColour(image, kGraphBlack, 61, 21, 739, 179), 739 - 61 + 1);
}

// Scaled, the trace lies on the device pixels where its points lie within their pixels (48 µV
// is row 80.8: the lower of row 80's two device rows at 200 %, its only one at 125 %) and runs
// through the device column of its last point, here before a gap.
TEST(GraphDrawTest, ScaledTraceTakesItsPointsDevicePixelsToTheLast)
{
    CGraph graph;
    SetUpProbeGraph(graph);
    graph.SetCursorFraction(0.0, 0);
    // x = 60, 230 and 400, then no values.
    graph.SetData(std::vector<float>{48.0f, 48.0f, 48.0f, FLT_MAX, FLT_MAX});
    // Column runs read as start and length: at 1.25, 75 = 60 × 1.25 and 75 + 426 − 1 = 500 = 400 ×
    // 1.25; at 2.0, 120 = 60 × 2 and 120 + 682 − 1 = 801, the second of x = 400's device columns
    // 800 and 801.
    const struct {
        double ratio;
        sLineRun columns;
        sLineRun rows;
    } scales[] = {{1.25, {75, 426}, {100, 1}}, {2.0, {120, 682}, {161, 2}}};
    for (const auto& s : scales) {
        SCOPED_TRACE(s.ratio);
        const QImage image = RenderGraph(graph, 800, 200, s.ratio);
        EXPECT_EQ(LinesAcross(image, image.rect(), kGraphBlack, Qt::Horizontal), std::vector{s.columns});
        EXPECT_EQ(LinesAcross(image, image.rect(), kGraphBlack, Qt::Vertical), std::vector{s.rows});
    }
}

TEST(GraphDrawTest, ValuesBeyondTheRangeLieOnTheEdges)
{
    CGraph graph;
    SetUpProbeGraph(graph);
    graph.SetCursorFraction(0.0, 0);
    // Points lie at x = 60, 230, 400, 570 and 740: x = 100 falls between the two 1e6 values held
    // on the top edge, row 20, and x = 500 between the two −1e6 values on the bottom edge, row
    // 180. The INFINITY at 740 must still leave every pixel painted.
    const std::vector<float> values = {1e6f, 1e6f, -1e6f, -1e6f, INFINITY};
    graph.SetData(values);
    const QImage image = RenderGraph(graph);
    EXPECT_TRUE(PixelIs(image, 100, 20, kGraphBlack));
    EXPECT_TRUE(PixelIs(image, 500, 180, kGraphBlack));
    EXPECT_EQ(CountColour(image, kMagenta), 0);
}

TEST(GraphDrawTest, GapsLiftThePenAndDrawingResumesWithAMove)
{
    CGraph graph;
    SetUpProbeGraph(graph);
    graph.SetCursorFraction(0.0, 0);
    // 3840 points: 50 µV, then 1000 points without a value, then −50 µV.
    std::vector<float> values(3840, 50.0f);
    std::fill(values.begin() + 1000, values.begin() + 2000, FLT_MAX);
    std::fill(values.begin() + 2000, values.end(), -50.0f);
    graph.SetData(values);
    // The blank run 238..413 stays strictly between index 999's column 236 and index 2000's column
    // 414, and rows 21..179 leave out the frame.
    const QImage image = RenderGraph(graph);
    // Index i lies at x = 60 + trunc(680 / 3839 × i): 999 → 236, 2000 → 414.
    for (int x = 238; x <= 413; ++x)
        EXPECT_TRUE(RowsWithColour(image, x, kGraphBlack, 21, 179).empty()) << x;
    // Around the gap, 50 µV lies on row 80 and −50 µV on row 120, the latter from x = 414, where
    // the trace starts again with no line back across the gap.
    EXPECT_TRUE(PixelIs(image, 200, RowOfValue(50.0), kGraphBlack));
    EXPECT_TRUE(PixelIs(image, 414, RowOfValue(-50.0), kGraphBlack));
    EXPECT_TRUE(PixelIs(image, 600, RowOfValue(-50.0), kGraphBlack));
}

TEST(GraphDrawTest, LeadingIsolatedAndTrailingGapsAreNotJoined)
{
    CGraph graph;
    SetUpProbeGraph(graph);
    graph.SetCursorFraction(0.0, 0);
    // x = 60, 230, 400, 570, 740: a leading gap, two values, a NaN, a value, a trailing gap.
    const std::vector<float> values = {FLT_MAX, 100.0f, -100.0f, NAN, 150.0f};
    graph.SetData(values);
    QImage image = RenderGraph(graph);
    // Columns 61..229 lie between the leading gap at 60 and the first value at 230.
    for (int x = 61; x < 230; ++x)
        EXPECT_TRUE(RowsWithColour(image, x, kGraphBlack, 21, 179).empty()) << x;
    // x = 300 lies on the segment from 100 at 230 to −100 at 400.
    EXPECT_FALSE(RowsWithColour(image, 300, kGraphBlack, 21, 179).empty());
    // The segment from 230 stops short of its end pixel at 400, as LinesLeaveOutTheirEndPixel
    // shows for the solid pen, and the NaN at 570 keeps 150 at 740 unjoined.
    for (int x = 400; x <= 739; ++x)
        EXPECT_TRUE(RowsWithColour(image, x, kGraphBlack, 21, 179).empty()) << x;

    // Nothing but gaps draws no trace, and no line to a huge value.
    graph.SetData(std::vector<float>(500, FLT_MAX));
    image = RenderGraph(graph);
    // The region covers rows 0..199, so a gap value drawn as a number, even held on the top edge,
    // would show.
    EXPECT_EQ(CountColour(image, kGraphBlack, 61, 0, 799, 199), 0);
    graph.SetData(std::vector<float>(500, NAN));
    EXPECT_EQ(CountColour(RenderGraph(graph), kGraphBlack, 61, 0, 799, 199), 0);
}

TEST(GraphDrawTest, ASinglePointShowsOnTheLeftEdge)
{
    CGraph graph;
    SetUpProbeGraph(graph);
    // Fraction 1.0 puts the cursor at x = 740, outside the count up to x = 738, so the single
    // black pixel is the point at x = 60 on row 60, where 100 µV lies.
    graph.SetCursorFraction(1.0, 0);
    const float value = 100.0f;
    graph.SetData(std::span<const float>(&value, 1));
    const QImage image = RenderGraph(graph);
    EXPECT_TRUE(PixelIs(image, 60, RowOfValue(100.0), kGraphBlack));
    EXPECT_EQ(CountColour(image, kGraphBlack, 0, 0, 738, 199), 1);
}

TEST(GraphDrawTest, CursorColumnFollowsTheFraction)
{
    CGraph graph;
    SetUpProbeGraph(graph);
    // 0.125 of the 680-pixel plot is 85, so the cursor stands at 60 + 85 = 145; its 159 rows are
    // all the black in the image.
    graph.SetCursorFraction(0.125, 0);
    const QImage image = RenderGraph(graph);
    EXPECT_EQ(RowsWithColour(image, 145, kGraphBlack).size(), 159u);
    EXPECT_TRUE(PixelIs(image, 145, 100, kGraphBlack)) << "the cursor is drawn over the zero line";
    EXPECT_EQ(CountColour(image, kGraphBlack), 159);

    // A fraction far out of range is held off the painter's limits, not converted blindly.
    graph.SetCursorFraction(1e300, 0);
    EXPECT_EQ(CountColour(RenderGraph(graph), kGraphBlack), 0);
}

TEST(GraphDrawTest, SelectionIsADottedRectangleClampedToThePlot)
{
    CGraph graph;
    SetUpProbeGraph(graph);
    graph.SetCursorFraction(0.0, 0);
    // The fractions are of the 800 × 200 client, not the plot: (0.5, 0.75) is (400, 150) and
    // (0.25, 0.25) is (200, 50).
    graph.SetSelection(0.5, 0.75, 0.25, 0.25, 0);
    EXPECT_EQ(graph.HasSelection(), 1);
    QImage image = RenderGraph(graph);
    // Corners (200, 50) and (400, 150), dotted 3 on, 3 off.
    const int dots = CountColour(image, kGraphBlack, 200, 51, 200, 149);
    EXPECT_GT(dots, 40);
    EXPECT_LT(dots, 60);
    EXPECT_GT(CountColour(image, kGraphBlack, 201, 150, 399, 150), 90);
    EXPECT_EQ(CountColour(image, kGraphBlack, 201, 51, 399, 149), 0);

    // Corners outside the plot are held on the frame.
    graph.SetSelection(0.0, 0.0, 2.0, 2.0, 0);
    // Unclamped, (2.0, 2.0) would be (1600, 400); held to the plot, the right side falls on the
    // frame edge x = 740.
    image = RenderGraph(graph);
    EXPECT_GT(CountColour(image, kGraphBlack, 740, 21, 740, 179), 70);
    EXPECT_EQ(CountColour(image, kGraphBlack, 741, 0, 799, 199), 0);

    // ResetSelection also sets the first x back to −1.0; with the cursor at fraction 0.0 the
    // render then holds no black pixel.
    graph.ResetSelection(0);
    EXPECT_EQ(graph.HasSelection(), 0);
    EXPECT_DOUBLE_EQ(graph.GetSelectionX1(), -1.0);
    EXPECT_EQ(CountColour(RenderGraph(graph), kGraphBlack), 0);
}

TEST(GraphDrawTest, EmptyTitleAndTinyClientsDrawWithoutFault)
{
    CGraph graph;
    graph.SetTitle(QString(), 0);
    const QImage noTitle = RenderGraph(graph);
    EXPECT_EQ(CountColour(noTitle, kGraphTitleGrey), 0);

    // 100 × 40: no tick values, but 2-pixel labels and title.
    graph.SetTitle(QStringLiteral("ABCDE"), 0);
    // At 100 × 40 every pixel is painted and columns 0..6 stay free of green, where y tick values
    // would stand.
    const QImage tiny = RenderGraph(graph, 100, 40);
    EXPECT_EQ(CountColour(tiny, kMagenta), 0);
    EXPECT_EQ(CountColour(tiny, kGraphGreen, 0, 0, 6, 39), 0) << "no y tick values at x = 20";

    for (auto [w, h] : {std::pair{1, 1}, {2, 3}, {7, 5}}) {
        const QImage image = RenderGraph(graph, w, h);
        EXPECT_EQ(CountColour(image, kMagenta), 0) << w << "x" << h;
    }
    QImage untouched(10, 10, QImage::Format_RGB32);
    untouched.fill(QColor(kMagenta));
    QPainter painter(&untouched);
    graph.Draw(painter, 0, 0);
    painter.end();
    EXPECT_EQ(CountColour(untouched, kMagenta), 100);
}

TEST(GraphDrawTest, NegativeOrHugeGridCountsDrawNoFault)
{
    CGraph graph;
    graph.SetXGridCount(-1, 0);
    EXPECT_EQ(CountColour(RenderGraph(graph), kMagenta), 0);
    graph.SetXGridCount(1 << 30, 0);
    EXPECT_EQ(CountColour(RenderGraph(graph), kMagenta), 0);
}

TEST(GraphDataTest, SetDataDecimatesToAtMost16384Points)
{
    CGraph graph;
    // With n values the step is n / 16384 rounded up, n / step rounded down values are kept, and
    // index i holds values[i × step]: 1843200 gives step 113 (112.5 up) and 16311 values (16311.5
    // down), the last from 1843030.
    std::vector<float> values(1843200);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<float>(i % 100000);
    graph.SetData(values);
    const std::span<const double> stored = graph.GetStoredData();
    ASSERT_EQ(stored.size(), 16311u);
    for (std::size_t i = 0; i < stored.size(); i += 997)
        EXPECT_EQ(stored[i], values[i * 113]) << i;
    EXPECT_EQ(stored.back(), values[16310 * 113]);

    // 16385 gives step 2 and 8192 values ending at values[16382]; 16384 keeps all; 38400 gives
    // step 3 and 12800 values, so stored[1] is values[3].
    graph.SetData(std::span<const float>(values.data(), 16385));
    ASSERT_EQ(graph.GetStoredData().size(), 8192u);
    EXPECT_EQ(graph.GetStoredData()[8191], values[16382]);
    graph.SetData(std::span<const float>(values.data(), 16384));
    EXPECT_EQ(graph.GetStoredData().size(), 16384u);
    graph.SetData(std::span<const float>(values.data(), 38400));
    ASSERT_EQ(graph.GetStoredData().size(), 12800u);
    EXPECT_EQ(graph.GetStoredData()[1], values[3]);
    graph.SetData({});
    EXPECT_TRUE(graph.GetStoredData().empty());
}

TEST(GraphDataTest, GapMarkerIsStoredAsTheSameDouble)
{
    CGraph graph;
    const std::vector<float> values = {1.5f, FLT_MAX, -2.0f};
    // The FLT_MAX gap marker is widened to exactly static_cast<double>(FLT_MAX), so the stored
    // doubles can still be compared against it.
    graph.SetData(values);
    ASSERT_EQ(graph.GetStoredData().size(), 3u);
    EXPECT_EQ(graph.GetStoredData()[1], static_cast<double>(FLT_MAX));
}

TEST(GraphDataTest, ClearKeepsRangesLabelsAndCursor)
{
    CGraph graph;
    SetUpProbeGraph(graph);
    graph.SetXLabel(QStringLiteral("[秒]"), 0);
    graph.SetSelection(0.1, 0.1, 0.2, 0.2, 0);
    graph.SetData(std::vector<float>(10, 1.0f));
    // Clear drops the data and the selection but keeps the ranges, cursor fraction, labels and
    // title.
    graph.Clear();
    EXPECT_TRUE(graph.GetStoredData().empty());
    EXPECT_EQ(graph.HasSelection(), 0);
    EXPECT_DOUBLE_EQ(graph.GetYMax(), 200.0);
    EXPECT_DOUBLE_EQ(graph.GetCursorFraction(), 0.5);
    EXPECT_EQ(graph.GetXLabel(), QStringLiteral("[秒]"));
    EXPECT_EQ(graph.GetTitle(), QStringLiteral("脳波データ"));
}

TEST(GraphDataTest, VisibleRangesAreTheWholeRange)
{
    CGraph graph;
    EXPECT_EQ(graph.GetTitle(), QStringLiteral("CGraph Class Title"));
    EXPECT_EQ(graph.GetXFormat(), QStringLiteral("%2.0f"));
    EXPECT_EQ(graph.GetXGridCount(), 3);
    graph.SetXMin(2.0, 0);
    graph.SetXMax(12.0, 0);
    graph.SetYMin(-50.0, 0);
    graph.SetYMax(150.0, 0);
    // GetXRange and GetYRange are max minus min: 12 − 2 and 150 − (−50). At zoom 1.0 and centre
    // 0.5 the visible limits equal the whole range.
    EXPECT_DOUBLE_EQ(graph.GetXRange(), 10.0);
    EXPECT_DOUBLE_EQ(graph.GetYRange(), 200.0);
    EXPECT_DOUBLE_EQ(graph.GetVisibleXMin(), 2.0);
    EXPECT_DOUBLE_EQ(graph.GetVisibleXMax(), 12.0);
    EXPECT_DOUBLE_EQ(graph.GetVisibleYMin(), -50.0);
    EXPECT_DOUBLE_EQ(graph.GetVisibleYMax(), 150.0);
    EXPECT_DOUBLE_EQ(graph.GetXZoom(), 1.0);
    EXPECT_DOUBLE_EQ(graph.GetYCenter(), 0.5);
}

TEST(GraphPaintingTest, TextCellIsPaintedInTheBackgroundFromItsTopLeft)
{
    QImage image(100, 40, QImage::Format_RGB32);
    image.fill(QColor(kMagenta));
    QPainter painter(&image);
    painter.setBackground(QColor(kGraphBackground));
    painter.setPen(QColor(kGraphGreen));
    painter.setFont(GraphFont(12));
    // At size 12 each half-width character is 6 wide, so "12.5" takes a 24 × 12 cell from (10, 5)
    // to (33, 16); only those 288 of the 4000 pixels lose their magenta, the background filling
    // the whole cell.
    GraphTextOut(painter, 10, 5, QStringLiteral("12.5"));
    painter.end();
    // Four half-width characters: a cell of 24 × 12 at (10, 5), glyphs inside it.
    EXPECT_EQ(CountColour(image, kMagenta, 10, 5, 33, 16), 0);
    EXPECT_EQ(CountColour(image, kMagenta), 100 * 40 - 24 * 12);
    EXPECT_GT(CountColour(image, kGraphGreen, 10, 5, 33, 16), 10);
}

TEST(GraphPaintingTest, GothicFaceHasJapaneseGlyphsAndHalfWidthDigits)
{
    for (int f : {2, 6, 12, 13, 24}) {
        const QFont font = GraphFont(f);
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("IPAGothic")) << f;
        const QFontMetrics metrics(font);
        EXPECT_TRUE(metrics.inFont(QChar(u'脳')));
        // Half-width advance is f / 2 in integer arithmetic and full-width twice that: at 13, "00"
        // is 12 and "脳波" 24.
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("00")), 2 * (f / 2)) << f;
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("脳波")), 2 * 2 * (f / 2)) << f;
    }
}

TEST(GraphPaintingTest, LinesLeaveOutTheirEndPixel)
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(QColor(kMagenta));
    QPainter painter(&image);
    painter.setPen(GraphSolidPen(kGraphBlack));
    // Pixels 2..9 on row 3, eight in all: the end point at x = 10 is not drawn.
    painter.drawLine(2, 3, 10, 3);
    painter.end();
    EXPECT_EQ(CountColour(image, kGraphBlack), 8);
    EXPECT_TRUE(PixelIs(image, 2, 3, kGraphBlack));
    EXPECT_FALSE(PixelIs(image, 10, 3, kGraphBlack));
}

// A graph that counts its paints.
class CountingGraph : public CGraph {
public:
    // Paints counted since PaintsAfter last reset it.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        CGraph::paintEvent(event);
    }
};

class GraphWidgetTest : public ::testing::Test {
protected:
    // The first paints after showing are flushed before any test starts counting.
    void SetUp() override
    {
        graph.resize(400, 150);
        graph.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&graph));
        Settle();
    }
    int PaintsAfter(const std::function<void()>& change)
    {
        // Settling before the reset keeps paints still queued from earlier calls out of the count;
        // settling after the change lets the repaint it queued arrive.
        Settle();
        graph.paints = 0;
        change();
        Settle();
        return graph.paints;
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    CountingGraph graph;
};

TEST_F(GraphWidgetTest, SettersRepaintOnlyWhenTheFlagIsExactlyOne)
{
    // Only a flag of exactly 1 repaints: 0, 2 and −1 leave the widget unpainted. SetData and Clear
    // take no flag and repaint here; UpdateCursorFraction does not.
    EXPECT_EQ(PaintsAfter([&] { graph.SetXMax(60.0, 0); }), 0);
    EXPECT_EQ(PaintsAfter([&] { graph.SetXMax(60.0, 2); }), 0);
    EXPECT_EQ(PaintsAfter([&] { graph.SetXMax(60.0, -1); }), 0);
    EXPECT_GE(PaintsAfter([&] { graph.SetXMax(60.0, 1); }), 1);
    EXPECT_EQ(PaintsAfter([&] { graph.SetTitle(QStringLiteral("t"), 2); }), 0);
    EXPECT_GE(PaintsAfter([&] { graph.SetTitle(QStringLiteral("t"), 1); }), 1);
    EXPECT_EQ(PaintsAfter([&] { graph.SetCursorPixel(100, 0); }), 0);
    EXPECT_GE(PaintsAfter([&] { graph.SetCursorFraction(0.2, 1); }), 1);
    EXPECT_EQ(PaintsAfter([&] { graph.UpdateCursorFraction(); }), 0);
    EXPECT_GE(PaintsAfter([&] { graph.SetData(std::vector<float>(5, 1.0f)); }), 1);
    EXPECT_GE(PaintsAfter([&] { graph.Clear(); }), 1);
    // ResetSelection repaints only when a selection was set.
    EXPECT_EQ(PaintsAfter([&] { graph.ResetSelection(1); }), 0);
    // The selection is set with flag 0, so the next ResetSelection(1) has one to clear and
    // repaints.
    graph.SetSelection(0.1, 0.1, 0.5, 0.5, 0);
    EXPECT_GE(PaintsAfter([&] { graph.ResetSelection(1); }), 1);
}

TEST_F(GraphWidgetTest, CursorPixelBecomesAFractionOfTheCurrentPlot)
{
    // The 800 × 200 plot runs from x = 60 over 680 pixels: pixel 400 gives (400 − 60) / 680 = 0.5,
    // while 30 and 790 lie outside and are held at 0.0 and 1.0.
    graph.resize(800, 200);
    graph.SetCursorPixel(400, 1);
    graph.UpdateCursorFraction();
    EXPECT_DOUBLE_EQ(graph.GetCursorFraction(), 0.5);
    EXPECT_EQ(graph.GetCursorPixel(), 400);
    graph.SetCursorPixel(30, 1);
    graph.UpdateCursorFraction();
    EXPECT_DOUBLE_EQ(graph.GetCursorFraction(), 0.0);
    graph.SetCursorPixel(790, 1);
    graph.UpdateCursorFraction();
    EXPECT_DOUBLE_EQ(graph.GetCursorFraction(), 1.0);
    // After a resize the cursor keeps its fraction, not its pixel.
    graph.SetCursorFraction(0.25, 1);
    // At 400 × 100 the plot starts at x = 30 and is 340 wide: 0.25 × 340 = 85 puts the cursor at x
    // = 115, over rows 11..89, 79 in all.
    graph.resize(400, 100);
    Settle();
    EXPECT_EQ(RowsWithColour(graph.grab().toImage(), 30 + 85, kGraphBlack).size(), 79u);
}

TEST_F(GraphWidgetTest, MousePressesPassToTheParent)
{
    struct Parent : QWidget {
        std::vector<std::pair<Qt::MouseButton, QPoint>> presses;
        void mousePressEvent(QMouseEvent* event) override
        {
            presses.emplace_back(event->button(), event->position().toPoint());
        }
    } parent;
    parent.resize(500, 300);
    CGraph* child = new CGraph(&parent);
    child->setGeometry(50, 40, 400, 150);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // The presses arrive in the parent's coordinates: the child at (50, 40) turns (10, 20) into
    // (60, 60) and (100, 5) into (150, 45).
    QTest::mousePress(child, Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mousePress(child, Qt::RightButton, {}, QPoint(100, 5));
    ASSERT_EQ(parent.presses.size(), 2u);
    EXPECT_EQ(parent.presses[0].first, Qt::LeftButton);
    EXPECT_EQ(parent.presses[0].second, QPoint(60, 60));
    EXPECT_EQ(parent.presses[1].first, Qt::RightButton);
    EXPECT_EQ(parent.presses[1].second, QPoint(150, 45));
}

TEST_F(GraphWidgetTest, FramedGraphDrawsInsideItsFrame)
{
    graph.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    graph.setLineWidth(1);
    graph.resize(802, 202);
    Settle();
    // A 1-pixel frame leaves an 800 × 200 client at (1, 1); the plot rectangle counts both edges,
    // 60..740 and 20..180 shifted by one, giving (61, 21) and 681 × 161.
    EXPECT_EQ(graph.ClientRect(), QRect(1, 1, 800, 200));
    EXPECT_EQ(graph.PlotRect(), QRect(61, 21, 681, 161));
    SetUpProbeGraph(graph);
    graph.update();
    Settle();
    const QImage grabbed = graph.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage inside = grabbed.copy(1, 1, 800, 200);
    // Inside the frame the grab matches RenderGraph of the same graph pixel for pixel, while (0,
    // 100) on the frame itself is not background.
    EXPECT_EQ(inside, RenderGraph(graph));
    EXPECT_FALSE(PixelIs(grabbed, 0, 100, kGraphBackground)) << "the frame is drawn";
}

} // namespace
