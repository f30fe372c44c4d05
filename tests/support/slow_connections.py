#!/usr/bin/env python3
"""Holds COUNT connections to 127.0.0.1:PORT open, each sending one more header line of a request it
never finishes every INTERVAL seconds, for SECONDS seconds; then closes them all and ends.
slow_connections.py PORT COUNT SECONDS INTERVAL. Prints "open" once every connection was started."""
import resource
import socket
import sys
import time

port, count, seconds, interval = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
# Its own descriptors are not what is measured: as many as the system allows.
_, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))

connections = []
for _ in range(count):
    connection = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    connection.setblocking(False)
    connection.connect_ex(("127.0.0.1", port))
    connections.append(connection)
print("open", flush=True)


def send_to_all(data):
    for connection in connections:
        try:
            connection.send(data)
        except OSError:
            pass  # not yet taken by the server, or closed by it


send_to_all(b"GET /action HTTP/1.1\r\n")
end = time.monotonic() + seconds
line = 0
while time.monotonic() < end:
    time.sleep(interval)
    line += 1
    send_to_all(b"X-Slow-%d: 1\r\n" % line)
for connection in connections:
    connection.close()
