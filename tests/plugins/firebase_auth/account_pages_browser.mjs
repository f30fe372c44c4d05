// Opens the embedded account service's pages in headless Chromium the way a user does: each link is read
// out of its written mail, the reset form is filled in and sent with its button. Before that, a page of
// another site (served here under a name the browser maps to the loopback) posts the same form with the
// same code. Prints what the browser saw as one JSON object; any failure exits non-zero.
//
// node account_pages_browser.mjs CHROMIUM VERIFY_MAIL RESET_MAIL OTHER_SITE_PASSWORD NEW_PASSWORD
import { readFileSync } from 'node:fs';
import http from 'node:http';
import puppeteer from 'puppeteer-core';

const [chromium, verifyMail, resetMail, otherSitePassword, newPassword] = process.argv.slice(2);
const otherSite = 'other-site.example';

function linkIn(mailPath) {
    const match = readFileSync(mailPath, 'utf8').match(/^(http:\/\/127\.0\.0\.1:\d+\/action\?\S+?)\r?$/m);
    if (!match)
        throw new Error(`no link in ${mailPath}`);
    return match[1];
}

function escapedAttribute(text) {
    return text.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');
}

// A page of another site with a form aimed at the reset page; the user is tricked into its button.
function serveOtherSite(action, fields) {
    const inputs = Object.entries(fields)
        .map(([name, value]) => `<input type="hidden" name="${name}" value="${escapedAttribute(value)}">`)
        .join('');
    const html = `<!DOCTYPE html><html><body><form method="post" action="${escapedAttribute(action)}">${inputs}`
        + '<button type="submit">Win a prize</button></form></body></html>';
    const server = http.createServer((request, response) => {
        response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
        response.end(html);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function seen(page, response) {
    return { status: response ? response.status() : 0, heading: await page.$eval('h1', (h) => h.textContent) };
}

async function submit(page, selector) {
    const [response] = await Promise.all([page.waitForNavigation(), page.click(selector)]);
    return seen(page, response);
}

const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    pipe: true,
    args: [
        '--no-sandbox', // the tests may run as root
        '--no-first-run',
        '--disable-gpu',
        '--disable-dev-shm-usage',
        '--disable-extensions',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        '--no-proxy-server',
        // Nothing leaves this computer: the other site's name leads to the loopback, every other name nowhere.
        `--host-resolver-rules=MAP ${otherSite} 127.0.0.1, MAP * ~NOTFOUND, EXCLUDE 127.0.0.1`,
    ],
});
let other;
try {
    const page = await browser.newPage();
    const result = {};
    result.verify = await seen(page, await page.goto(linkIn(verifyMail)));

    const resetLink = linkIn(resetMail);
    const action = new URL('/action', resetLink).href;
    other = await serveOtherSite(action, {
        mode: 'resetPassword',
        oobCode: new URL(resetLink).searchParams.get('oobCode'),
        newPassword: otherSitePassword,
    });
    await page.goto(`http://${otherSite}:${other.address().port}/`);
    result.otherSite = await submit(page, 'button');

    result.form = await seen(page, await page.goto(resetLink));
    await page.type('#newPassword', newPassword);
    result.reset = await submit(page, 'button[type=submit]');
    console.log(JSON.stringify(result));
} finally {
    other?.close();
    await browser.close();
}
