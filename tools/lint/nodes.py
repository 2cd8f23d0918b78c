"""Node files as the engine reads them: the NDX brace form and the tag-only XML form.

The readers follow the engine's rules byte for byte: Shift-JIS lead bytes take
their trail byte with them, both quote characters quote, nothing is escaped, a
CR LF pair reads as LF and 0x1A ends the text. Each node remembers the line its
text starts on, so findings can point at it. Names are kept as bytes decoded
from Shift-JIS; the game compares node and attribute names without regard to
case, and that is what find() and get() do.
"""


def is_lead(b):
    return 0x81 <= b <= 0x9F or 0xE0 <= b <= 0xFF


def decode(raw):
    return raw.decode("cp932", errors="replace")


class Node:
    __slots__ = ("name", "attrs", "children", "line", "file")

    def __init__(self, line=0, file=None):
        self.name = ""
        self.attrs = []  # (name, value) in order
        self.children = []
        self.line = line
        self.file = file

    def find(self, name):
        """The first child of that name (any letter case), or None."""
        low = name.lower()
        for c in self.children:
            if c.name.lower() == low:
                return c
        return None

    def find_all(self, name):
        low = name.lower()
        return [c for c in self.children if c.name.lower() == low]

    def get(self, name, default=None):
        """The first attribute of that name (any letter case)."""
        low = name.lower()
        for k, v in self.attrs:
            if k.lower() == low:
                return v
        return default

    def has(self, name):
        return self.get(name) is not None

    def get_all(self, name):
        low = name.lower()
        return [v for k, v in self.attrs if k.lower() == low]

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()


SEPARATORS = {0x09, 0x0A, 0x0D, 0x20, 0x2F, 0x00}


def parse_tag_text(data, node):
    """Fills the node's name and attributes from the text of one tag or block."""
    data = bytes(data) + b"\x00"
    phase = 1
    token = bytearray()
    pending = None
    quote = None
    i = 0
    n = len(data)
    while i < n:
        b = data[i]
        if quote is not None:
            if b == quote:
                quote = None
                node.attrs.append((decode(pending), decode(token)))
                token = bytearray()
                pending = None
                phase = 2
            elif is_lead(b) and i + 1 < n and data[i + 1] != 0:
                token += data[i:i + 2]
                i += 1
            elif b == 0:
                break  # an unclosed quote drops the value
            else:
                token.append(b)
            i += 1
            continue
        if phase == 1:
            if b in SEPARATORS:
                if token:
                    node.name = decode(token)
                    token = bytearray()
                    phase = 2
            elif is_lead(b) and i + 1 < n:
                token += data[i:i + 2]
                i += 1
            else:
                token.append(b)
        elif phase == 2:
            if b in SEPARATORS or b == 0x3D:
                if token:
                    pending = bytes(token)
                    token = bytearray()
                    phase = 3
            elif is_lead(b) and i + 1 < n:
                token += data[i:i + 2]
                i += 1
            else:
                token.append(b)
        else:  # attribute value
            if b in (0x22, 0x27):
                quote = b
            elif b in SEPARATORS or b == 0x3D:
                if token:
                    node.attrs.append((decode(pending), decode(token)))
                    token = bytearray()
                    pending = None
                    phase = 2
            elif is_lead(b) and i + 1 < n:
                token += data[i:i + 2]
                i += 1
            else:
                token.append(b)
        i += 1
    return node


def read_text(raw):
    """The file's bytes as the game's text mode gives them: CR LF as LF, cut at 0x1A."""
    cut = raw.find(b"\x1a")
    if cut >= 0:
        raw = raw[:cut]
    return raw.replace(b"\r\n", b"\n")


def read_ndx(raw, file=None):
    data = read_text(raw)
    root = Node(1, file)
    n = len(data)
    line = [1]
    pos = [0]

    def block(node):
        text = bytearray()
        quote = None
        while pos[0] < n:
            i = pos[0]
            b = data[i]
            if quote is None and b == 0x2F and i + 1 < n and data[i + 1] in (0x2F, 0x2A):
                text.append(b)  # the first slash separates
                if data[i + 1] == 0x2F:
                    j = i + 2
                    while j < n and data[j] not in (0x0A, 0x0D):
                        j += 1
                else:
                    j = i + 2
                    while j + 1 < n and not (data[j] == 0x2A and data[j + 1] == 0x2F):
                        if data[j] == 0x0A:
                            line[0] += 1
                        j += 1
                    if j + 1 < n:
                        j += 2
                    else:
                        j = n
                pos[0] = j
                continue
            if is_lead(b) and i + 1 < n:
                text += data[i:i + 2]
                pos[0] = i + 2
                continue
            if b == 0x0A:
                line[0] += 1
            if quote is None and b == 0x7B:  # '{'
                pos[0] = i + 1
                child = Node(line[0], file)
                closed = block(child)
                if not closed:
                    node.children.append(child)  # unfinished: no name
                    return False
                node.children.append(child)
                continue
            if quote is None and b == 0x7D:  # '}'
                pos[0] = i + 1
                parse_tag_text(text, node)
                return True
            if b in (0x22, 0x27):
                if quote is None:
                    quote = b
                elif quote == b:
                    quote = None
            text.append(b)
            pos[0] = i + 1
        return False

    block(root)
    return root


def read_xml(raw, file=None):
    data = read_text(raw)
    root = Node(1, file)
    stack = [root]
    n = len(data)
    i = 0
    line = 1
    while i < n:
        b = data[i]
        if b == 0x0A:
            line += 1
        if b != 0x3C:  # '<'
            i += 1
            continue
        start_line = line
        i += 1
        if i < n and data[i] == 0x21:  # '!': comment up to "->"
            while i < n and not (data[i] == 0x3E and data[i - 1] == 0x2D):
                if data[i] == 0x0A:
                    line += 1
                i += 1
            i += 1
            continue
        text = bytearray()
        quote = None
        prev = 0
        closed = False
        while i < n:
            c = data[i]
            if is_lead(c) and i + 1 < n:
                text += data[i:i + 2]
                prev = data[i + 1]
                i += 2
                continue
            if c == 0x0A:
                line += 1
            if quote is None and c == 0x3E:
                closed = True
                i += 1
                break
            if c in (0x22, 0x27):
                if quote is None:
                    quote = c
                elif quote == c:
                    quote = None
            text.append(c)
            prev = c
            i += 1
        if not closed:
            break
        if text.startswith(b"/"):
            if len(stack) > 1:
                stack.pop()
            continue
        node = Node(start_line, file)
        parse_tag_text(text, node)
        stack[-1].children.append(node)
        if prev != 0x2F:
            stack.append(node)
    return root


def load(path, display=None):
    """The root of the node file at path, or None when the game could not read it (missing file or
    an extension other than ndx or xml)."""
    ext = path.rsplit(".", 1)[-1].lower() if "." in path else ""
    if ext not in ("ndx", "xml"):
        return None
    try:
        with open(path, "rb") as f:
            raw = f.read()
    except OSError:
        return None
    return (read_ndx if ext == "ndx" else read_xml)(raw, display or path)
