#!/usr/bin/env python3
"""Holds COUNT connections to 127.0.0.1:PORT open, each sending one more header line of a request it
never finishes every INTERVAL seconds, for SECONDS seconds; then closes them all and ends.
slow_connections.py PORT COUNT SECONDS INTERVAL [reopen]. Prints "open" once every connection was started.
With "reopen", a connection the server closes is opened again at once (the first time, "reopened" is
printed), and every other one sends nothing at all; it ends early when its standard input closes."""
import resource
import selectors
import socket
import sys
import time

port, count, seconds, interval = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
reopen = len(sys.argv) > 5 and sys.argv[5] == "reopen"
# Its own descriptors are not what is measured: as many as the system allows.
_, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
REQUEST_LINE = b"GET /action HTTP/1.1\r\n"


def connect():
    connection = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    connection.setblocking(False)
    connection.connect_ex(("127.0.0.1", port))
    return connection


def send(connection, data):
    try:
        connection.send(data)
    except OSError:
        pass  # not yet taken by the server, or closed by it


def hold():
    connections = [connect() for _ in range(count)]
    print("open", flush=True)
    for connection in connections:
        send(connection, REQUEST_LINE)
    end = time.monotonic() + seconds
    line = 0
    while time.monotonic() < end:
        time.sleep(interval)
        line += 1
        for connection in connections:
            send(connection, b"X-Slow-%d: 1\r\n" % line)
    for connection in connections:
        connection.close()


def hold_and_reopen():
    selector = selectors.DefaultSelector()
    # Odd ones trickle header lines, even ones stay silent; a connection is written to once it is open.
    def start(index):
        connection = connect()
        selector.register(connection, selectors.EVENT_READ | (selectors.EVENT_WRITE if index % 2 else 0), index)

    for index in range(count):
        start(index)
    selector.register(sys.stdin, selectors.EVENT_READ, None)
    print("open", flush=True)
    end = time.monotonic() + seconds
    next_line = time.monotonic() + interval
    line = 0
    reopened = False
    while time.monotonic() < end:
        for key, events in selector.select(timeout=max(0.0, next_line - time.monotonic())):
            if key.data is None:
                if not sys.stdin.buffer.read1(4096):
                    return
                continue
            connection = key.fileobj
            if events & selectors.EVENT_WRITE:
                send(connection, REQUEST_LINE)
                selector.modify(connection, selectors.EVENT_READ, key.data)
                continue
            try:
                closed = not connection.recv(4096)
            except OSError:
                closed = True
            if closed:
                if not reopened:
                    reopened = True
                    print("reopened", flush=True)
                selector.unregister(connection)
                connection.close()
                start(key.data)
        if time.monotonic() >= next_line:
            line += 1
            next_line += interval
            for key in list(selector.get_map().values()):
                if key.data is not None and key.data % 2:
                    send(key.fileobj, b"X-Slow-%d: 1\r\n" % line)


if reopen:
    hold_and_reopen()
else:
    hold()
