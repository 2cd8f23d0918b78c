"""Render stamps for generated audio: which sources each output was made from.

Git keeps no file times, so "the output is newer than its source" is kept as
a committed list instead: each line names an output, the SHA-256 of its
bytes and the SHA-256 of the sources it was rendered from. check() reports
outputs that are missing, changed by hand, or older than their sources.
"""
import hashlib
import os


def digest_files(paths, extra=b""):
    h = hashlib.sha256()
    for path in paths:
        with open(path, "rb") as f:
            h.update(os.path.basename(path).encode("utf-8") + b"\0" + f.read() + b"\0")
    h.update(extra)
    return h.hexdigest()


def digest_bytes(data):
    return hashlib.sha256(data).hexdigest()


def read(path):
    stamps = {}
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.startswith("#") or not line.strip():
                    continue
                name, out_digest, src_digest = line.split()
                stamps[name] = (out_digest, src_digest)
    except OSError:
        pass
    return stamps


def write(path, stamps, header):
    with open(path, "w", encoding="utf-8") as f:
        f.write("# %s\n# output, SHA-256 of the output, SHA-256 of its sources\n" % header)
        for name in sorted(stamps):
            f.write("%s %s %s\n" % (name, stamps[name][0], stamps[name][1]))


def check(root, stamp_path, expected):
    """expected: {output path relative to root: source digest}; returns a list of problems."""
    stamps = read(stamp_path)
    problems = []
    for name, src_digest in sorted(expected.items()):
        path = os.path.join(root, name)
        if not os.path.exists(path):
            problems.append("%s is missing" % name)
            continue
        if name not in stamps:
            problems.append("%s has no render stamp" % name)
            continue
        out_digest, stamped_src = stamps[name]
        if stamped_src != src_digest:
            problems.append("%s is older than its sources" % name)
            continue
        with open(path, "rb") as f:
            if digest_bytes(f.read()) != out_digest:
                problems.append("%s differs from what was rendered" % name)
    for name in sorted(set(stamps) - set(expected)):
        problems.append("%s is stamped but no source makes it" % name)
    return problems
