#!/usr/bin/env python3
"""Writes FILE.gz beside each FILE (best compression, no name or time in the header, so the
same input gives the same bytes). The web server sends these to browsers that accept gzip."""
import gzip
import os
import sys

for path in sys.argv[1:]:
    with open(path, 'rb') as source:
        data = source.read()
    temp = path + '.gz.tmp'
    with open(temp, 'wb') as raw:
        with gzip.GzipFile(filename='', mode='wb', compresslevel=9, fileobj=raw, mtime=0) as out:
            out.write(data)
    os.replace(temp, path + '.gz')
