"""Data nodes as the game reads them, written in the text the engine's NDX writer produces.

A node is a name, an ordered list of attributes and an ordered list of children. Files are
Shift-JIS with CR LF line ends; a file's nodes are the children of a nameless root.
"""


def fmt(value):
    """The text of an attribute value: booleans as true/false, numbers without trailing zeros,
    tuples as comma lists."""
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, int):
        return str(value)
    if isinstance(value, float):
        text = "%.4f" % value
        text = text.rstrip("0").rstrip(".")
        return "0" if text in ("-0", "") else text
    if isinstance(value, (tuple, list)):
        return ",".join(fmt(v) for v in value)
    return str(value)


class Node:
    def __init__(self, name, attrs=None, children=None):
        self.name = name
        self.attrs = []
        for key, value in (attrs or {}).items() if isinstance(attrs, dict) else (attrs or []):
            if value is None:
                continue
            self.attrs.append((key, fmt(value)))
        self.children = list(children or [])

    def add(self, child):
        self.children.append(child)
        return child

    def get(self, key, default=None):
        for k, v in self.attrs:
            if k.lower() == key.lower():
                return v
        return default

    def find(self, name):
        for c in self.children:
            if c.name.lower() == name.lower():
                return c
        return None

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()


def N(name, *children, **attrs):
    """A node: N("Bone", child, ..., Name="Root", Pos=(0, -16)). Attributes keep their order;
    None values are left out."""
    flat = []
    for c in children:
        if c is None:
            continue
        if isinstance(c, (list, tuple)):
            flat.extend(x for x in c if x is not None)
        else:
            flat.append(c)
    return Node(name, attrs, flat)


def _node_text(node, depth, out):
    tabs = "\t" * depth
    text = tabs + "{" + node.name
    count = 0
    for i, (key, value) in enumerate(node.attrs):
        if '"' in value:
            raise ValueError("value %r of %s holds a double quote" % (value, key))
        text += ' %s = "%s"' % (key, value)
        count += len(key.encode("cp932")) + len(value.encode("cp932"))
        if count >= 80 and i + 1 < len(node.attrs):
            text += "\r\n" + "\t" * (depth + 1)
            count = 0
    if node.children:
        out.append(text + "\r\n")
        for c in node.children:
            _node_text(c, depth + 1, out)
        out.append(tabs + "}\r\n")
    else:
        out.append(text + " }\r\n")


def file_bytes(nodes):
    """The bytes of a file whose top-level nodes are `nodes`."""
    out = []
    for n in nodes:
        _node_text(n, 0, out)
    return "".join(out).encode("cp932")
