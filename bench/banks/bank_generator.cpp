/*
 * Builds a reproducible question bank as one UTF-16 string: GenerateBank seeds one LineMaker with
 * 12345 and has it append each line in turn, with CR LF between lines. Every random choice comes
 * from that single Mersenne Twister, so changing the order or number of draws changes every later
 * line.
 */
#include "bench/banks/bank_generator.h"

#include <array>
#include <random>
#include <string_view>

namespace {

// No word holds 细 or 胞, so the common keyword occurs only where planted.
constexpr std::array<std::u16string_view, 36> kChineseWords = {
    u"下列", u"关于", u"正确", u"错误", u"说法", u"选项", u"描述", u"哪个", u"原因", u"结果", u"历史", u"地理",
    u"物理", u"化学", u"生物", u"数学", u"语文", u"英语", u"函数", u"方程", u"分子", u"原子", u"能量", u"速度",
    u"光合作用", u"遗传", u"蛋白质", u"温度", u"压强", u"电流", u"电压", u"经济", u"政治", u"文化", u"社会", u"法律",
};
constexpr std::array<std::u16string_view, 12> kAsciiWords = {u"DNA", u"pH", u"CPU", u"A",   u"B",   u"C",
                                                             u"D",   u"x=2", u"km/h", u"ATP", u"v1", u"2024"};

class LineMaker {
public:
    explicit LineMaker(unsigned seed) : random_(seed) {}

    void Append(std::u16string& bank, int index)
    {
        bank += u"第";
        const std::string number = std::to_string(index + 1);
        bank.append(number.begin(), number.end());
        bank += u"题";
        AppendWords(bank, Between(7, 11));
        // Plants the rare keyword at indexes 4321, 104321, 204321 and so on, so a bank needs at
        // least 4322 lines to hold it once.
        if (index % 100000 == 4321) {
            bank += kRareKeyword;
        }
        // This draw happens on every line, including one with the rare keyword, so later lines
        // stay the same.
        if (Between(0, 99) < 15) {
            bank += kCommonKeyword;
        }
        bank += u"\t答案";
        AppendWords(bank, Between(3, 6));
    }

private:
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    void AppendWords(std::u16string& bank, int count)
    {
        for (int i = 0; i < count; ++i) {
            // One word in four is ASCII and is followed by a space; Chinese words run together.
            if (Between(0, 3) == 0) {
                bank += kAsciiWords[static_cast<std::size_t>(Between(0, kAsciiWords.size() - 1))];
                bank += u' ';
            } else {
                bank += kChineseWords[static_cast<std::size_t>(Between(0, kChineseWords.size() - 1))];
            }
        }
    }

    std::mt19937 random_;
};

} // namespace

std::u16string GenerateBank(int lineCount)
{
    LineMaker maker(12345);
    std::u16string bank;
    bank.reserve(static_cast<std::size_t>(lineCount) * 48);
    for (int i = 0; i < lineCount; ++i) {
        if (i > 0) {
            bank += u"\r\n";
        }
        maker.Append(bank, i);
    }
    return bank;
}
