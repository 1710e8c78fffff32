#!/usr/bin/env python3
"""Checks that every source and every header includes what it uses.

    check-includes.py [BUILD] [-j N] [--only PATH ...]

Each of the checkout's sources is compiled alone, and each of its headers alone
in a file of one line that includes it, without the precompiled Qt headers and
for syntax only, with the flags the configured clang build in BUILD (build/ by
default) gives its file. The regular builds hide a missing include: the clang
build puts the precompiled Qt headers in front of every file, the GCC check
compiles a library's sources in batches, where a file sees what the files before
it included. The build must have run its code generators (moc, uic) first, since
the sources include what they write.

Batches in another order hide as much: a header as common as QPainter is still
included by some file in front. Only a file compiled on its own shows it.

Every compile goes through ccache when there is one, keyed as the build's are,
so that a run over a warm cache compiles only what changed. Prints the failures
with the compiler's messages and exits non-zero when there is any.
"""

import argparse
import json
import os
import re
import resource
import shlex
import shutil
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
# Folders holding the checkout's own code; headers are searched here.
CODE_DIRS = ('kavrin', 'design', 'converter', 'studio', 'tests', 'bench', 'fuzz')
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.M)


def without_precompiled_headers(args):
    """The compile line minus the precompiled header, its output and -c."""
    out, i = [], 0
    while i < len(args):
        a = args[i]
        if a == '-Xclang' and i + 1 < len(args) and args[i + 1] == '-include-pch':
            i += 4  # -Xclang -include-pch -Xclang FILE
            continue
        if a == '-include' and i + 1 < len(args) and 'cmake_pch' in args[i + 1]:
            i += 2
            continue
        if a in ('-o', '-MF', '-MT', '-MQ'):
            i += 2
            continue
        if a in ('-c', '-Winvalid-pch', '-fpch-instantiate-templates', '-MD', '-MMD'):
            i += 1
            continue
        out.append(a)
        i += 1
    return out


def inside(path, folder):
    try:
        path.relative_to(folder)
        return True
    except ValueError:
        return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('build', nargs='?', default=str(ROOT / 'build'))
    parser.add_argument('-j', '--jobs', type=int, default=os.cpu_count() or 2)
    parser.add_argument('--only', nargs='+', default=[], metavar='PATH',
                        help='check only the files below these paths of the checkout')
    opts = parser.parse_args()
    build = Path(opts.build).resolve()
    database = build / 'compile_commands.json'
    if not database.is_file():
        sys.exit(f'check-includes: {database} missing; configure the clang build first')

    # One compile line per source of the checkout. A library compiled a second
    # time with the sanitizers lists its sources twice; its own line is taken.
    commands = {}
    for entry in json.loads(database.read_text()):
        source = Path(entry['directory'], entry['file']).resolve()
        if inside(source, build) or not inside(source, ROOT) or source.suffix != '.cpp':
            continue
        args = entry['arguments'] if 'arguments' in entry else shlex.split(entry['command'])
        sanitized = any(a.startswith('-fsanitize') for a in args)
        known = commands.get(source)
        if known is None or (known[2] and not sanitized):
            flags = [a for a in without_precompiled_headers(args) if a != entry['file']]
            commands[source] = (entry['directory'], flags, sanitized)
    if not commands:
        sys.exit('check-includes: no sources in the compile database')

    # Each header takes the line of a source that includes it (its own
    # library's or test's flags and Qt modules), else that of a source next to
    # it or in the nearest folder above.
    def resolve(name, source):
        for base in (source.parent, ROOT, ROOT / 'tests'):
            candidate = (base / name).resolve()
            if candidate.is_file():
                return candidate
        return None

    # A header that its own source includes first is compiled alone with that
    # source already, and needs no file of its own.
    includer, first = {}, set()
    for source in sorted(commands):
        for n, name in enumerate(INCLUDE.findall(source.read_text(errors='replace'))):
            header = resolve(name, source)
            if not header or header.suffix != '.h':
                continue
            if n == 0 and header == source.with_suffix('.h'):
                first.add(header)
            includer.setdefault(header, source)
    by_folder = {}
    for source in sorted(commands):
        by_folder.setdefault(source.parent, source)

    headers = sorted(h for d in CODE_DIRS if (ROOT / d).is_dir()
                     for h in (ROOT / d).rglob('*.h')
                     if 'node_modules' not in h.parts and not inside(h, build))
    units = build / 'check-includes'
    jobs, unplaced = [], []
    for source in sorted(commands):
        directory, args, _ = commands[source]
        jobs.append((source, directory, args + ['-fsyntax-only', str(source)]))
    for header in headers:
        if header in first:
            continue
        source = includer.get(header)
        folder = header.parent
        while source is None and inside(folder, ROOT):
            source = by_folder.get(folder)
            folder = folder.parent
        if source is None:
            unplaced.append(header)
            continue
        relative = header.relative_to(ROOT)
        unit = units / relative.with_suffix('.h.cpp')
        text = f'#include "{relative.as_posix()}"\n'
        unit.parent.mkdir(parents=True, exist_ok=True)
        if not unit.is_file() or unit.read_text() != text:
            unit.write_text(text)
        directory, args, _ = commands[source]
        jobs.append((header, directory, args + ['-fsyntax-only', str(unit)]))

    only = [(ROOT / p).resolve() for p in opts.only]
    if only:
        jobs = [j for j in jobs if any(inside(j[0], p) for p in only)]
        unplaced = [h for h in unplaced if any(inside(h, p) for p in only)]
        checked_sources = sum(1 for j in jobs if j[0].suffix == '.cpp')
    else:
        checked_sources = len(commands)

    launcher = []
    env = dict(os.environ)
    if shutil.which('ccache'):
        launcher = ['ccache']
        # As the build's own launcher (CMakeLists.txt): keyed relative to the checkout.
        env.update(CCACHE_BASEDIR=str(ROOT), CCACHE_NOHASHDIR='true',
                   CCACHE_SLOPPINESS='time_macros,include_file_mtime,include_file_ctime')

    def run(job):
        path, directory, args = job
        done = subprocess.run(launcher + args, cwd=directory, env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        return path, done.returncode, done.stdout

    started = time.monotonic()
    failed = 0
    with ThreadPoolExecutor(max_workers=max(1, opts.jobs)) as pool:
        for path, code, output in pool.map(run, jobs):
            if code != 0:
                failed += 1
                print(f'--- {path.relative_to(ROOT)} does not compile alone:')
                print(output.rstrip(), flush=True)
    for header in unplaced:
        print(f'--- {header.relative_to(ROOT)}: no source near it gives its compile flags')
    seconds = time.monotonic() - started
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    print(f'check-includes: {checked_sources} sources and {len(jobs) - checked_sources} headers '
          f'compiled alone in {seconds:.0f} s ({used.ru_utime + used.ru_stime:.0f} s of processor '
          f'time), {failed} failed')
    return 1 if failed or unplaced else 0


if __name__ == '__main__':
    sys.exit(main())
