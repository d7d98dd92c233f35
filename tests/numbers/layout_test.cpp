// The one-pass layout of plain pictures against the general picture layout:
// for every plain picture the two must write the same text. Pictures are
// drawn from the plain shape (leading literals, "#"/"0"/"," positions, a
// fraction of "#"/"0"), values from every digit count and point position.
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "intl_fixture.h"
#include "number_picture.h"

namespace {

using kvlb16::DecimalDigits;
using kvlb16::NumberPicture;

using PlainLayout = kvtest::IntlTest;

std::string RandomPlainPicture(std::mt19937& random) {
    const char* leads[] = {"", "$", "USD ", "(", ",$"};
    std::string picture = leads[random() % std::size(leads)];
    int positions = static_cast<int>(random() % 8);
    for (int i = 0; i < positions; ++i) {
        const char choices[] = "##0,";
        picture.push_back(choices[random() % 4]);
    }
    if (random() % 3 != 0) {
        picture.push_back('.');
        int fraction = static_cast<int>(random() % 6);
        for (int i = 0; i < fraction; ++i) {
            picture.push_back(random() % 2 ? '0' : '#');
        }
    }
    return picture;
}

TEST_F(PlainLayout, WritesWhatTheGeneralLayoutWrites) {
    std::mt19937 random(5);
    for (int i = 0; i < 50000; ++i) {
        std::string picture = RandomPlainPicture(random);
        bool negative = random() % 2;
        bool edit = random() % 3 == 0;
        NumberPicture pic;
        kvlb16::ParseNumberPicture(picture.c_str(), negative, edit, &pic);
        ASSERT_TRUE(pic.flags & kvlb16::kPicPlain) << picture;

        DecimalDigits d;
        d.count = static_cast<int>(random() % 12);
        for (int k = 0; k < d.count; ++k) {
            d.digits[k] = static_cast<char>('0' + (k == 0 ? 1 + random() % 9 : random() % 10));
        }
        d.point = static_cast<int>(random() % 16) - 4;
        int limit = pic.frac_limit == kvlb16::kUnlimited ? 99 : pic.frac_limit;
        if (d.count - d.point > limit) {
            d.count = std::max(d.point + limit, 0);  // as the converters round
        }
        kvlb16::TrimDigits(&d);

        int size = static_cast<int>(2 + random() % 24);
        char plain[32], general[32];
        std::memset(plain, '@', sizeof(plain));
        std::memset(general, '@', sizeof(general));
        int plain_result = kvlb16::LayoutNumber(pic, d, 0, edit, plain, size);
        NumberPicture walked = pic;
        walked.flags &= static_cast<uint8_t>(~kvlb16::kPicPlain);
        int general_result = kvlb16::LayoutNumber(walked, d, 0, edit, general, size);
        ASSERT_EQ(plain_result, general_result) << picture << " size " << size;
        ASSERT_EQ(std::memcmp(plain, general, sizeof(plain)), 0)
            << picture << ": \"" << plain << "\" against \"" << general << "\"";
    }
}

}  // namespace
