"""Node trees written as NDX text, byte for byte as the engine's own writer does.

A Node has a name, attributes in order (a name may repeat) and children. Values
are texts; numbers are formatted here so every generated file reads the same
way. Files are Shift-JIS with CR LF line ends.
"""


def num(v):
    """A number as the files write it: whole numbers without a point, others with at most 3 decimals."""
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, int):
        return str(v)
    text = ("%.3f" % v).rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def value(v):
    """Attribute text of a value: tuples are comma lists, bools "true"/"false"."""
    if isinstance(v, (tuple, list)):
        return ",".join(num(x) for x in v)
    if isinstance(v, (int, float)):
        return num(v)
    return str(v)


class Node:
    def __init__(self, name, attrs=None, children=None):
        self.name = name
        self.attrs = []
        for key, v in (attrs.items() if isinstance(attrs, dict) else (attrs or [])):
            if v is not None:
                self.attrs.append((key, value(v)))
        self.children = list(children or [])

    def add(self, child):
        self.children.append(child)
        return child

    def set(self, key, v):
        if v is not None:
            self.attrs.append((key, value(v)))
        return self

    def get(self, key, default=None):
        for k, v in self.attrs:
            if k.lower() == key.lower():
                return v
        return default

    def text(self, depth=0):
        tabs = "\t" * depth
        out = tabs + "{" + self.name
        count = 0
        for key, v in self.attrs:
            quote = "'" if '"' in v else '"'
            if "'" in v and '"' in v:
                raise ValueError("value %r holds both quote characters" % v)
            out += " %s = %s%s%s" % (key, quote, v, quote)
            count += len(key.encode("cp932")) + len(v.encode("cp932"))
            if count >= 80:
                out += "\r\n" + "\t" * (depth + 1)
                count = 0
        if self.children:
            out += "\r\n" + "".join(c.text(depth + 1) for c in self.children) + tabs + "}\r\n"
        else:
            out += " }\r\n"
        return out


def file_bytes(nodes):
    """The bytes of a file whose root holds these nodes."""
    return "".join(n.text(0) for n in nodes).encode("cp932")
