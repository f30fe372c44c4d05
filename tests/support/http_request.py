#!/usr/bin/env python3
"""One HTTP request with Python's own client: http_request.py METHOD URL [FORM_FIELD=VALUE ...].
Prints the status on the first line, then the body."""
import sys
import urllib.error
import urllib.parse
import urllib.request

method, url = sys.argv[1], sys.argv[2]
fields = [tuple(argument.split("=", 1)) for argument in sys.argv[3:]]
data = urllib.parse.urlencode(fields).encode() if method == "POST" else None
request = urllib.request.Request(url, data=data, method=method)
if data is not None:
    request.add_header("Content-Type", "application/x-www-form-urlencoded")
try:
    with urllib.request.urlopen(request, timeout=30) as response:
        status, body = response.status, response.read()
except urllib.error.HTTPError as error:
    status, body = error.code, error.read()
print(status)
sys.stdout.write(body.decode("utf-8"))
