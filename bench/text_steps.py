#!/usr/bin/env python3
"""The normalisation of an opened text and the paragraph cutting written as plain str.replace
steps, timed on a Windows-1256 text file: a yardstick for bench_text_routines, not part of the
build or the tests.  Usage: text_steps.py FILE [RUNS]"""
import sys, time

CRLF = "\r\n"
RLM = "\u200f"


def rep(t):
    t = t.replace("&nbsp;", " ")
    t = t.replace("<ircMAIN>", " ")
    t = t.replace("</ircMAIN>", CRLF)
    t = t.replace(" " + CRLF, CRLF)
    t = t.replace(CRLF + " ", CRLF)
    t = t.replace(CRLF + " ", CRLF)
    t = t.replace("\u0649", "\u064a")
    t = t.replace("!", "!" + RLM)
    t = t.replace(".", "." + RLM)
    t = t.replace(":", ":" + RLM)
    return t


def cut(t, w=22, haz_p=True, noghte=True):
    if haz_p:
        t = t.replace(CRLF + CRLF, "#0#")
        t = t.replace(CRLF, " ")
        t = t.replace("#0#", CRLF)
        while "  " in t:
            t = t.replace("  ", " ")
    if noghte:
        t = t.replace(".", "." + RLM + CRLF)
        t = t.replace("!", "!" + RLM + CRLF)
        t = t.replace("\u061f", "\u061f" + CRLF)
    r = ""
    for line in t.split(CRLF):
        pieces = line.split(" ")
        if len(pieces) > w + 1:
            out = [pieces[0]]
            counted = 0
            for i, p in enumerate(pieces[1:], 1):
                if i == 1 and line.startswith(" "):
                    out.append(" ")
                else:
                    counted += 1
                    out.append(CRLF if counted % w == 0 else " ")
                out.append(p)
            line = "".join(out)
        r += line
        if r and not r.endswith(CRLF):
            r += CRLF
    run = CRLF + RLM + " "
    while run in r:
        r = r.replace(run, CRLF)
    return r


def best(f, arg, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        f(arg)
        times.append(time.perf_counter() - start)
    return min(times) * 1000


def main():
    text = open(sys.argv[1], "rb").read().decode("cp1256")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    opened = rep(text)
    print(f"rep            {best(rep, text, runs):8.1f} ms")
    print(f"cut paragraphs {best(cut, opened, runs):8.1f} ms")


main()
