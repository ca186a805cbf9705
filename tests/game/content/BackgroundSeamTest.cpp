// Repeating background strips of rounded ridges join without a notch: each ridge leaves the right edge at the
// height and slope it enters the left one, so nothing behind shows through the seam.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace {

struct Vec {
    double x, y;
};

// The ridge outlines of a strip: paths "M x y C ... V500 H0 Z", their numbers in order.
std::vector<std::vector<double>> Ridges(const std::string& svg) {
    std::vector<std::vector<double>> ridges;
    const std::regex path(R"(d="M([^"VZ]*)V\d+ H0 Z")"), number(R"(-?\d+(\.\d+)?)");
    for (auto p = std::sregex_iterator(svg.begin(), svg.end(), path); p != std::sregex_iterator(); ++p) {
        const std::string outline = (*p)[1];
        std::vector<double> values;
        for (auto n = std::sregex_iterator(outline.begin(), outline.end(), number); n != std::sregex_iterator(); ++n)
            values.push_back(std::stod(n->str()));
        ridges.push_back(values);
    }
    return ridges;
}

class BackgroundSeam : public testing::TestWithParam<const char*> {};

TEST_P(BackgroundSeam, RidgesContinueAcrossTheRepeat) {
    std::ifstream in(std::string(DARTFALL_ASSETS_DIR) + "/resources/Art/Background/" + GetParam() + ".svg");
    const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto ridges = Ridges(svg);
    ASSERT_FALSE(ridges.empty());
    for (const std::vector<double>& v : ridges) {
        ASSERT_GE(v.size(), 8u);
        const Vec start{v[0], v[1]}, firstControl{v[2], v[3]};
        const Vec lastControl{v[v.size() - 4], v[v.size() - 3]}, end{v[v.size() - 2], v[v.size() - 1]};
        EXPECT_EQ(start.y, end.y) << "the ridge meets itself at the seam";
        const Vec in{end.x - lastControl.x, end.y - lastControl.y}, out{firstControl.x - start.x, firstControl.y - start.y};
        const double cross = in.x * out.y - in.y * out.x;
        EXPECT_NEAR(cross / (std::hypot(in.x, in.y) * std::hypot(out.x, out.y)), 0, 0.02)
            << "the ridge turns sharply at the seam (" << in.x << "," << in.y << " then " << out.x << "," << out.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Art, BackgroundSeam, testing::Values("Hills", "HillsNear"));

}  // namespace
