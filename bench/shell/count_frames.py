#!/usr/bin/env python3
"""Counts the frames that reach an X display: every change of the screen's
contents, as the DAMAGE extension reports it on the root window, after the
last one was taken. Writes the running count into FILE ten times a second.

    count_frames.py DISPLAY FILE
"""
import ctypes
import os
import select
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
damage = ctypes.CDLL("libXdamage.so.1")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
damage.XDamageCreate.restype = ctypes.c_ulong
damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
damage.XDamageSubtract.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]

REPORT_NON_EMPTY = 3

display = x11.XOpenDisplay(sys.argv[1].encode())
if not display:
    sys.exit("count_frames: cannot open display " + sys.argv[1])
event_base, error_base = ctypes.c_int(), ctypes.c_int()
if not damage.XDamageQueryExtension(display, ctypes.byref(event_base), ctypes.byref(error_base)):
    sys.exit("count_frames: the display has no DAMAGE extension")
handle = damage.XDamageCreate(display, x11.XDefaultRootWindow(display), REPORT_NON_EMPTY)
x11.XFlush(display)
event = ctypes.create_string_buffer(192)
frames = 0
written = 0.0
path = sys.argv[2]
while True:
    while x11.XPending(display):
        x11.XNextEvent(display, event)
        if ctypes.c_int.from_buffer(event).value == event_base.value:
            frames += 1
            damage.XDamageSubtract(display, handle, 0, 0)
            x11.XFlush(display)
    now = time.monotonic()
    if now - written >= 0.1:
        # Written aside and renamed, so a reader never sees it half written.
        with open(path + ".new", "w") as out:
            out.write("%d\n" % frames)
        os.replace(path + ".new", path)
        written = now
    select.select([x11.XConnectionNumber(display)], [], [], 0.05)
