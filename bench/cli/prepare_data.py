#!/usr/bin/env python3
"""Data of the command-line benchmark besides the generated customer CSV:

  ken-all  KEN_ALL.CSV repeated to at least SIZE MiB, and condition files of
           1, 100 and 1000 postal codes taken from it (seven digits: a digit
           is never the second byte of a double-byte character, so byte-wise
           tools find exactly the lines the program finds);
  shape    a file of one record shape, for the peak memory of memory mode:
           empty lines, one-byte records, wide CSV records of a mebibyte, or
           records of two million commas.

The output is the same for the same arguments.
"""

import argparse
import random

SHAPES = {
    "empty": b"\r\n",
    "tiny": b"x\r\n",
    "wide": b",".join([b"field%05d" % n for n in range(104858)]) + b"\r\n",
    "commas": b"," * 2000000 + b"\r\n",
}


def ken_all(args):
    source = open(args.source, "rb").read()
    copies = -(-args.size_mb * 1024 * 1024 // len(source))
    with open(args.data, "wb") as out:
        for _ in range(copies):
            out.write(source)
    codes = sorted({line.split(b",")[2].strip(b'"') for line in source.splitlines() if line.count(b",") >= 2})
    rng = random.Random(932)
    for count in (1, 100, 1000):
        with open("%s%d.txt" % (args.conditions, count), "wb") as out:
            for code in rng.sample(codes, count):
                out.write(code + b"\n")
    print("%d copies" % copies)


def shape(args):
    line = SHAPES[args.kind]
    size = args.size_mb * 1024 * 1024
    block = line * max(1, (4 * 1024 * 1024) // len(line))
    written = 0
    with open(args.out, "wb") as out:
        while written < size:
            out.write(block)
            written += len(block)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    ken = commands.add_parser("ken-all")
    ken.add_argument("--source", required=True)
    ken.add_argument("--size-mb", type=int, required=True)
    ken.add_argument("--data", required=True)
    ken.add_argument("--conditions", required=True, help="prefix of the condition files; COUNT.txt is appended")
    ken.set_defaults(run=ken_all)
    shp = commands.add_parser("shape")
    shp.add_argument("--kind", choices=sorted(SHAPES), required=True)
    shp.add_argument("--size-mb", type=int, required=True)
    shp.add_argument("--out", required=True)
    shp.set_defaults(run=shape)
    args = parser.parse_args()
    args.run(args)


if __name__ == "__main__":
    main()
