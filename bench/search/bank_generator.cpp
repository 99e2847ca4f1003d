/*
 * Builds a reproducible question bank as a QString: GenerateBank seeds one LineMaker with 12345
 * and joins its lines with CR LF. Each line is 第N题, then 7 to 11 random words, a keyword where one
 * is planted, a tab, 答案 and 3 to 6 more words. Every random choice is drawn from one Mersenne
 * Twister in a fixed order.
 */
#include "bench/search/bank_generator.h"

#include <QStringList>

#include <random>

namespace {

// No word holds 细 or 胞, so the common keyword occurs only where planted.
const QStringList kChineseWords = {
    "下列", "关于", "正确", "错误", "说法", "选项", "描述", "哪个", "原因", "结果", "历史", "地理",
    "物理", "化学", "生物", "数学", "语文", "英语", "函数", "方程", "分子", "原子", "能量", "速度",
    "光合作用", "遗传", "蛋白质", "温度", "压强", "电流", "电压", "经济", "政治", "文化", "社会", "法律",
};
const QStringList kAsciiWords = {"DNA", "pH", "CPU", "A", "B", "C", "D", "x=2", "km/h", "ATP", "v1", "2024"};

class LineMaker {
public:
    explicit LineMaker(unsigned seed) : random_(seed) {}

    QString Line(int index)
    {
        QString line = QStringLiteral("第%1题").arg(index + 1);
        AppendWords(line, Between(7, 11));
        // Index 4321 is question 4322, and the rare keyword recurs every 100,000 lines after it.
        if (index % 100000 == 4321)
            line += kRareKeyword;
        if (Between(0, 99) < 15)
            line += kCommonKeyword;
        line += u'\t';
        line += QStringLiteral("答案");
        AppendWords(line, Between(3, 6));
        return line;
    }

private:
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    void AppendWords(QString& line, int count)
    {
        for (int i = 0; i < count; ++i) {
            // One word in four is ASCII, followed by a space.
            if (Between(0, 3) == 0) {
                line += kAsciiWords[Between(0, kAsciiWords.size() - 1)];
                line += u' ';
            } else {
                line += kChineseWords[Between(0, kChineseWords.size() - 1)];
            }
        }
    }

    std::mt19937 random_;
};

} // namespace

QString GenerateBank(int lineCount)
{
    LineMaker maker(12345);
    QString bank;
    bank.reserve(static_cast<qsizetype>(lineCount) * 48);
    for (int i = 0; i < lineCount; ++i) {
        if (i > 0)
            bank += QStringLiteral("\r\n");
        bank += maker.Line(i);
    }
    return bank;
}
