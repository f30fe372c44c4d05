/*
 * Builds mailto links from awkward texts and reads them back with Qt's URL classes, then pins the
 * exact text of two plain links. Reading back proves that a value arrives whole; the raw text
 * checks catch characters that were left unescaped.
 */
#include "logic/info/mail_link.h"

#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// The value of `key` as a mail program reads the link.
QString decoded(const std::string& link, const QString& key)
{
    const QUrl url(QString::fromStdString(link));
    // The query is split while still encoded, so an escaped & or = inside a value is not taken for
    // a separator; decoding comes after the value is found.
    return QUrlQuery(url.query(QUrl::FullyEncoded)).queryItemValue(key, QUrl::FullyDecoded);
}

} // namespace

TEST(MailLink, subjectAndBodyArriveWholeWhateverTheyHold)
{
    const struct {
        std::string text;
        std::string expected; // with line breaks as CRLF
    } cases[] = {
        { "Tom & Jerry", "Tom & Jerry" },
        { "bay #12", "bay #12" },
        { "100% sure?", "100% sure?" },
        { "a+b=c", "a+b=c" },
        { "line one\nline two", "line one\r\nline two" },
        { "crlf\r\nstays one", "crlf\r\nstays one" },
        { "cr\ralone", "cr\r\nalone" },
        { "Zürich – 東京 ✓", "Zürich – 東京 ✓" },
        { "   ", "   " },
        { "?subject=x&body=y", "?subject=x&body=y" },
    };
    for (const auto& c : cases) {
        const std::string link = mailLink("help@example.org", c.text, c.text);
        EXPECT_EQ(decoded(link, "subject").toStdString(), c.expected) << link;
        EXPECT_EQ(decoded(link, "body").toStdString(), c.expected) << link;
        // An unescaped & in the text, as in "?subject=x&body=y", would split off further items
        // beyond subject and body.
        EXPECT_EQ(QUrlQuery(QUrl(QString::fromStdString(link)).query()).queryItems().size(), 2) << link;
        // The search starts one past the & of "&body=", so that this separator is not reported
        // itself.
        EXPECT_EQ(link.find_first_of(" \n\r#&", link.find("&body=") + 1), std::string::npos) << link;
    }
}

TEST(MailLink, isMailtoTheAddressAndTheSubjectWithTheBodyOnlyWhenGiven)
{
    EXPECT_EQ(mailLink("help@example.org", "Vantrel"), "mailto:help@example.org?subject=Vantrel");
    EXPECT_EQ(mailLink("help@example.org", "Vantrel - Feedback", std::string("a b")),
        "mailto:help@example.org?subject=Vantrel%20-%20Feedback&body=a%20b");
    const QUrl url(QString::fromStdString(mailLink("help@example.org", "x")));
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), "help@example.org");
}
