// The size of a user photo's thumbnail.
#include "userphotos.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(UserPhotosTest, TheThumbnailIsFiftyPixelsWideAndKeepsTheProportionCutToWholePixels)
{
    const struct {
        QSize photo;
        QSize thumbnail;
    } cases[] = {
        {{200, 300}, {50, 75}},
        {{400, 300}, {50, 37}},   // 37.5 is cut
        {{50, 50}, {50, 50}},
        {{20, 10}, {50, 25}},     // a small photo grows
        {{100000, 1}, {50, 1}},   // never thinner than one pixel
        {{0, 300}, {}},
        {{200, 0}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLUserPhotoThumbnailSize(c.photo), c.thumbnail) << c.photo.width() << "x" << c.photo.height();
}
