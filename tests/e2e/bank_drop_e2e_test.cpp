// A bank file dropped on the bank box of the running program is read in the
// character set of the user's locale: a GBK bank under a GBK locale reads
// right, and under a UTF-8 locale its bad bytes become replacement
// characters while everything after them is kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <clocale>

#include "tests/e2e/running_program.h"
#include "tests/support/drop_on_widget.h"
#include "tests/support/qstring_printer.h"

namespace {

// "北京\t首都\r\n" then "题\tti\r\n" in GBK.
const QByteArray kGbkBank("\xB1\xB1\xBE\xA9\t\xCA\xD7\xB6\xBC\r\n\xCC\xE2\tti\r\n");

class BankDropOnTheDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(locales.isValid());
        bankPath = locales.filePath("gbk_bank.txt");
        QFile bank(bankPath);
        ASSERT_TRUE(bank.open(QIODevice::WriteOnly));
        bank.write(kGbkBank);
    }
    void TearDown() override { std::setlocale(LC_ALL, "C.UTF-8"); }

    // A locale of our own, so the test needs no change to the system.
    void UseGbkLocale()
    {
        QProcess localedef;
        localedef.start("localedef", {"-i", "zh_CN", "-f", "GBK", locales.filePath("zh_CN.GBK")});
        ASSERT_TRUE(localedef.waitForFinished(60000));
        qputenv("LOCPATH", QFile::encodeName(locales.path()));
        ASSERT_NE(std::setlocale(LC_ALL, "zh_CN.GBK"), nullptr);
    }

    // What the toolkit hands the box when a file manager drops a file on it.
    void DropBankFile()
    {
        QMimeData data;
        data.setData("text/uri-list", QUrl::fromLocalFile(bankPath).toEncoded() + "\r\n");
        DropOnWidget(*RunningProgram().Window().Text5->viewport(), data);
    }

    QTemporaryDir locales;
    QString bankPath;
};

TEST_F(BankDropOnTheDesktop, AGbkBankReadsRightUnderAGbkLocale)
{
    UseGbkLocale();
    DropBankFile();
    EXPECT_EQ(RunningProgram().Window().Text5->Text(), u"北京\t首都\r\n题\tti\r\n");
}

TEST_F(BankDropOnTheDesktop, UnderAUtf8LocaleBadBytesAreMarkedAndNothingIsLost)
{
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    DropBankFile();
    const QString text = QString::fromStdU16String(RunningProgram().Window().Text5->Text());
    EXPECT_TRUE(text.startsWith(QChar(0xFFFD))) << text.toStdString();
    EXPECT_EQ(text.count("\r\n"), 2);
    EXPECT_TRUE(text.endsWith("\tti\r\n"));
}

} // namespace
