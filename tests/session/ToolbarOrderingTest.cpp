/*
 * Checks ordenaToolbarPorTag against a table of cases. Each case builds a fresh toolbar whose
 * children all start at x 500, y 3, with an optional integer "tag" property, a width and a hidden
 * flag. It then compares every child's x with the expected value and checks that y stays 3. The
 * expected layouts place visible tagged controls left to right from x 0 in tag order, each
 * starting where the previous control's width ends.
 */
#include "session/widgets/ToolbarOrdering.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace pcr1::test
{

namespace
{

struct Control {
    std::optional<int> tag; // none: no "tag" property
    int width;
    bool hidden;
    int expectedX; // kUnmoved: left where it was
};

constexpr int kUnmoved = 500;

struct Case {
    const char *name;
    std::vector<Control> controls; // in the toolbar's child order
};

} // namespace

TEST(ToolbarOrdering, TagsFixTheOrderAndHiddenControlsLeaveNoGap)
{
    // In the first case, tag 0 is hidden, so tag 1 (width 30) goes to x 0 and tag 2 goes to x 30,
    // while the hidden control keeps x 500. kUnmoved is also the starting x, so any control the
    // routine leaves alone is recognised.
    const Case cases[] = {
        {"tags 2, 0, 1 with 0 hidden", {{2, 40, false, 30}, {0, 50, true, kUnmoved}, {1, 30, false, 0}}},
        {"all visible, reverse child order", {{2, 10, false, 50}, {1, 20, false, 30}, {0, 30, false, 0}}},
        {"a repeated tag: the first control wins",
         {{0, 10, false, 0}, {0, 20, false, kUnmoved}, {1, 30, false, 10}}},
        {"controls without a tag stay",
         {{std::nullopt, 10, false, kUnmoved}, {1, 20, false, 15}, {0, 15, false, 0}}},
        {"tags beyond the number of controls are not placed", {{0, 10, false, 0}, {5, 20, false, kUnmoved}}},
    };
    for (const Case &c : cases) {
        QWidget toolbar;
        std::vector<QWidget *> children;
        for (const Control &control : c.controls) {
            auto *w = new QWidget(&toolbar); // owned by the toolbar
            w->setGeometry(kUnmoved, 3, control.width, 20);
            if (control.tag)
                w->setProperty("tag", *control.tag);
            w->setHidden(control.hidden);
            children.push_back(w);
        }
        ordenaToolbarPorTag(&toolbar);
        for (size_t i = 0; i < children.size(); ++i) {
            EXPECT_EQ(children[i]->x(), c.controls[i].expectedX) << c.name << ", control " << i;
            EXPECT_EQ(children[i]->y(), 3) << c.name;
        }
    }
}

} // namespace pcr1::test
