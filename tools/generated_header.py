"""Writes a generated header: to the path given as the first argument, else to standard output."""
import sys


def write(text):
    if len(sys.argv) > 1:
        with open(sys.argv[1], "w", encoding="ascii", newline="\n") as out:
            out.write(text)
    else:
        sys.stdout.write(text)
