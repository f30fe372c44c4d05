/*
 * Turns a parsed request for an action link into the HTML page the browser gets. A GET either uses
 * up a verification code at once or shows the password form, and the form's POST sets the new
 * password. The account store decides on every code and password; its ServiceRefusal exceptions
 * become 400 pages here, while other exceptions pass to the caller. Nothing is kept between
 * requests, so the form carries its code along in a hidden field.
 */
#include "plugins/firebase_core/local_action_page.h"

#include "plugins/firebase_core/local_account_store.h"
#include "plugins/firebase_core/service_refusal.h"

#include <QString>
#include <QUrlQuery>

namespace {

// Escapes <, >, & and the double quote but not the single quote, so an attribute holding the
// result must be in double quotes.
std::string escaped(const std::string& text)
{
    return QString::fromStdString(text).toHtmlEscaped().toStdString();
}

// The title is escaped here, but content goes in as markup: callers must escape each outside value
// they put into it.
ActionResponse page(int status, const char* reason, const std::string& title, const std::string& content)
{
    ActionResponse response;
    response.status = status;
    response.reason = reason;
    response.html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>"
        + escaped(title)
        + " - Vantrel</title><style>body{font-family:sans-serif;max-width:28rem;margin:3rem auto;padding:0 1rem;"
          "line-height:1.5}input{font-size:1rem;padding:.4rem;width:100%;box-sizing:border-box;margin:.3rem 0 1rem}"
          "button{font-size:1rem;padding:.5rem 1.5rem}.error{color:#b00020}</style></head><body><h1>"
        + escaped(title) + "</h1>" + content + "</body></html>\n";
    return response;
}

ActionResponse linkRefused(const ServiceRefusal& refusal)
{
    // Every other refusal code gets the "unknown or used" text. The "one hour" below is fixed text
    // that has to follow LocalAccountStore::actionCodeMilliseconds.
    const bool expired = refusal.code() == "EXPIRED_OOB_CODE";
    return page(400, "Bad Request", expired ? "This link has expired" : "This link does not work",
        std::string("<p>") + (expired ? "The link is older than one hour." : "The link is unknown or was used already.")
            + " Ask Vantrel for a new mail and open the link in that one.</p>");
}

ActionResponse resetForm(const std::string& code, const LocalAccount& account, const std::string& problem = {})
{
    std::string content = "<p>Choose a new password for " + escaped(account.email) + ".</p>";
    if (!problem.empty())
        content += "<p class=\"error\">" + escaped(problem) + "</p>";
    // minlength is only the browser's check; the store still judges the password when the form
    // arrives.
    content += "<form method=\"post\" action=\"/action\"><input type=\"hidden\" name=\"mode\" value=\"resetPassword\">"
               "<input type=\"hidden\" name=\"oobCode\" value=\""
        + escaped(code)
        + "\"><label for=\"newPassword\">New password</label><input id=\"newPassword\" name=\"newPassword\" "
          "type=\"password\" minlength=\"6\" required autocomplete=\"new-password\"><button type=\"submit\">Save"
          "</button></form>";
    // A form shown again with a problem is a 400, so the listener counts it among the refusals in
    // its log.
    return page(problem.empty() ? 200 : 400, problem.empty() ? "OK" : "Bad Request", "Reset your password", content);
}

std::string field(const QUrlQuery& query, const char* key)
{
    // A missing key gives an empty string, and of a repeated key the first value counts.
    return query.queryItemValue(key, QUrl::FullyDecoded).toStdString();
}

// A form body: "+" stands for a space, the rest is percent-encoded as in a query.
QUrlQuery formFields(const std::string& body)
{
    QString text = QString::fromUtf8(body.data(), static_cast<qsizetype>(body.size()));
    // This must come before percent-decoding: "a+b%2Bc" becomes "a%20b%2Bc" and then "a b+c",
    // whereas replacing afterwards would also turn the typed plus into a space.
    text.replace('+', "%20");
    return QUrlQuery(text);
}

// A browser names the page a form was sent from: by its origin, and by whether that is this server's
// own (Sec-Fetch-Site). A page of another site may post to this server, but it never names it as its
// origin. A client other than a browser sends neither header and is taken as it is.
bool fromOwnPage(const ActionRequest& request)
{
    if (request.fetchSite && *request.fetchSite != "same-origin")
        return false;
    return !request.origin
        || QString::fromStdString(*request.origin).toLower().toStdString() == "http://" + request.host;
}

} // namespace

ActionResponse answerActionRequest(LocalAccountStore& store, const ActionRequest& request)
{
    if (request.path != "/action")
        return page(404, "Not Found", "Not found", "<p>There is nothing at this address.</p>");
    try {
        if (request.method == "GET") {
            const QUrlQuery query(QString::fromStdString(request.query));
            const std::string mode = field(query, "mode");
            const std::string code = field(query, "oobCode");
            if (mode == "verifyEmail") {
                // Opening the link is enough to use up the code, so loading the page again gets
                // the refusal page.
                const LocalAccount account = store.applyVerificationCode(code);
                return page(200, "OK", "Your address is verified",
                    "<p>" + escaped(account.email) + " is verified. You can go back to Vantrel and sign in.</p>");
            }
            // Only checks the code, which stays usable until the form is posted.
            if (mode == "resetPassword")
                return resetForm(code, store.checkActionCode(code, mode));
            return page(400, "Bad Request", "This link does not work", "<p>The link names no known action.</p>");
        }
        if (request.method == "POST") {
            if (!fromOwnPage(request))
                return page(403, "Forbidden", "This form was not sent from Vantrel's page",
                    "<p>A new password is taken only from the page the mail's link opens. Open the link in "
                    "the mail again.</p>");
            // Compares only the start, so a parameter such as "; charset=UTF-8" may follow.
            if (request.contentType.rfind("application/x-www-form-urlencoded", 0) != 0)
                return page(415, "Unsupported Media Type", "This form was not sent as expected", "");
            const QUrlQuery form = formFields(request.body);
            const std::string code = field(form, "oobCode");
            if (field(form, "mode") != "resetPassword")
                return page(400, "Bad Request", "This link does not work", "<p>The form names no known action.</p>");
            // Looked up before the reset because the account's address is needed for both the
            // repeated form and the success page; a bad code leaves for the outer catch here.
            const LocalAccount account = store.checkActionCode(code, "resetPassword");
            try {
                store.confirmPasswordReset(code, field(form, "newPassword"));
            } catch (const ServiceRefusal& refusal) {
                if (refusal.code() == "WEAK_PASSWORD" || refusal.code() == "MISSING_PASSWORD")
                    return resetForm(code, account, "The password needs at least 6 characters.");
                // Reaches the outer catch, for example when the code expired after the check
                // above.
                throw;
            }
            return page(200, "OK", "Your password is changed",
                "<p>Sign in to Vantrel as " + escaped(account.email) + " with the new password.</p>");
        }
        ActionResponse refused = page(405, "Method Not Allowed", "Not allowed", "");
        refused.allow = "GET, POST";
        return refused;
    } catch (const ServiceRefusal& refusal) {
        return linkRefused(refusal);
    }
}
