#!/usr/bin/env python3
"""The program's translatable texts and their Indonesian language files.

  language-texts.py messages          every message key with its English text (key TAB text)
  language-texts.py untranslated      the message keys the message file has no Indonesian text for
  language-texts.py check             message keys without Indonesian text, or whose Indonesian
                                      text reads other placeholders than the English (exit 1 if any)
  language-texts.py merge FILE...     puts the texts of FILE (lines "key TAB Indonesian", or the
                                      key and the text after the first space) into
                                      the message file, which is written sorted by key
  language-texts.py forms-merge DIR   puts the window texts collected in DIR into the window
                                      language files: each caption that the glossary
                                      (scripts/language-glossary.tsv, English TAB Indonesian,
                                      optionally TAB the component-name prefix it is for)
                                      knows is written with its Indonesian text; the others are
                                      listed (TAB separated: file, key, English) for the glossary
  language-texts.py forms             the entries of the window language files whose English
                                      text the glossary does not know

Collecting a window's texts: run the program or its tests with the environment variable
KESTROVA_LANGUAGE_TEMPLATES set to a folder; every window that opens writes its keys and
English captions there (one UTF-8 file per window, named like its language file).

Line breaks are written "#13" and "#10" as in the language files. The message file is
resources/Indonesia/Indonesia.Ina (Windows-1252, CR LF, one entry a line:
!key;"English";"Indonesian"); each window has resources/Indonesia/<form key>.Ina.
Run from the top of the repository.
"""

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDER = os.path.join(ROOT, "resources", "Indonesia")
MESSAGE_FILE = os.path.join(FOLDER, "Indonesia.Ina")

CATALOGUE_FILES = ["src/core/ProjectResourceString.cpp", "src/reports/framework/ReportConst.cpp"]
# Files whose constants the catalogue names with their namespace.
NAMESPACE_FILES = {"vclconsts": "platform/vcl/Consts.cpp", "DBConsts": "platform/fb/IBSQL.cpp"}

STRING = r'"(?:[^"\\]|\\.)*"'
DEFINITION = re.compile(r'TResString\s+(?:\w+::)?(\w+)\s*\{\s*(' + STRING + r')\s*,\s*((?:' + STRING + r'\s*)+)\}')
ENTRY = re.compile(r'\{\s*(' + STRING + r')\s*,\s*&([\w:]+)\s*,\s*TTextGroup::(\w+)\s*\}')


def c_string(literals):
    """The text of one or more adjacent C string literals."""
    out = []
    for lit in re.findall(STRING, literals):
        body = lit[1:-1]
        i = 0
        raw = bytearray()
        while i < len(body):
            c = body[i]
            if c == "\\" and i + 1 < len(body):
                n = body[i + 1]
                i += 2
                if n == "n":
                    raw += b"\n"
                elif n == "r":
                    raw += b"\r"
                elif n == "t":
                    raw += b"\t"
                elif n == "x":
                    m = re.match(r"[0-9a-fA-F]+", body[i:])
                    raw.append(int(m.group(0), 16))
                    i += len(m.group(0))
                elif n in "01234567":
                    m = re.match(r"[0-7]{1,3}", body[i - 1:])
                    raw.append(int(m.group(0), 8))
                    i += len(m.group(0)) - 1
                else:
                    raw += n.encode("utf-8")
            else:
                raw += c.encode("utf-8")
                i += 1
        out.append(raw.decode("utf-8"))
    return "".join(out)


def encode_breaks(text):
    return text.replace("\r", "#13").replace("\n", "#10")


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        return expand_text_lists(f.read())


LIST_INCLUDE = re.compile(r'^#include "([\w/]+\.def)"$|^#define TEXT_LIST "([\w/]+\.def)"$', re.M)
MACRO = re.compile(r'^#define (\w+)\(([\w, ]*)\)(.*)$')


def list_lines(path):
    """The lines of a text list, with a list it goes on in (#include "Y.def") read in its place."""
    with open(os.path.join(ROOT, "src", path), encoding="utf-8") as f:
        for line in f.read().split("\n"):
            more = re.match(r'^#include "([\w/]+\.def)"$', line)
            if more:
                yield from list_lines(more.group(1))
            else:
                yield line


def expand_text_lists(text):
    """A source that reads a text list (X.def, one line a text) through macros, with each
    #include of the list replaced by the lines the macros defined before it make of it."""
    if not LIST_INCLUDE.search(text):
        return text
    out = []
    macros = {}
    objects = {}
    lines = text.split("\n")
    while lines:
        line = lines.pop(0)
        shared = re.match(r'^#include "(core/TextList\w+\.h)"$', line)
        if shared:
            lines[:0] = read(os.path.join("src", shared.group(1))).split("\n")
            continue
        obj = re.match(r'^#define (TEXT_LIST\w*) (.+)$', line)
        if obj:
            objects[obj.group(1)] = obj.group(2).strip()
            continue
        if line == "#include TEXT_LIST" and "TEXT_LIST" in objects:
            line = "#include " + objects["TEXT_LIST"]
        m = MACRO.match(line)
        if m:
            macros[m.group(1)] = ([a.strip() for a in m.group(2).split(",")], m.group(3).strip())
            continue
        if line.startswith("#undef "):
            macros.pop(line.split()[1], None)
            continue
        inc = LIST_INCLUDE.match(line)
        if not inc:
            out.append(line)
            continue
        for item in list_lines(inc.group(1)):
            call = re.match(r'^(\w+)\((.*)\)\s*(?://.*)?$', item)
            if not call or call.group(1) not in macros:
                continue
            params, body = macros[call.group(1)]
            args = [a.strip() for a in re.findall(r'\s*(' + STRING + r'|[^,]+)\s*(?:,|$)', call.group(2))]
            values = dict(zip(params, args))
            body = re.sub(r'(#?)\b(' + '|'.join(map(re.escape, params)) + r')\b',
                          lambda m: '"' + values[m.group(2)] + '"' if m.group(1) else values[m.group(2)], body)
            # a key written as prefix and name is one literal
            for name, value in objects.items():
                body = re.sub(r'\b' + name + r'\b', value, body)
            out.append(re.sub(r'"(\w*)" "(\w+)"', r'"\1\2"', body))
    return "\n".join(out)


def definitions(path):
    return {m.group(1): c_string(m.group(3)) for m in DEFINITION.finditer(read(path))}


_NAMESPACES = {}


def global_definition(name):
    """The English text of a constant the catalogue names without a namespace but that another
    source file defines (the money conversions of platform/rtl, for instance)."""
    found = os.popen("grep -rlE 'TResString +%s *\\{' %s/src %s/platform --include=*.cpp" % (name, ROOT, ROOT)).read().split()
    for path in found:
        own = definitions(path)
        if name in own:
            return own[name]
    # A text of a .def list (TEXT(NAME, "English")) that a header brings in with a using-declaration.
    listed = re.compile(r'^TEXT\w*\(\s*' + re.escape(name) + r'\s*,\s*(?:' + STRING + r'\s*,\s*)?((?:' + STRING + r'\s*)+)\)', re.M)
    for path in os.popen("grep -rlE '^TEXT[A-Z_]*\\( *%s *,' %s/src %s/platform --include=*.def" % (name, ROOT, ROOT)).read().split():
        m = listed.search(read(path))
        if m:
            return c_string(m.group(1))
    raise KeyError(name)


def namespace_definitions(ns):
    """The constants that namespace ns defines: in the file the table names, else in every
    source file that opens the namespace."""
    if ns not in _NAMESPACES:
        if ns in NAMESPACE_FILES:
            _NAMESPACES[ns] = definitions(NAMESPACE_FILES[ns])
        else:
            found = os.popen("grep -rl 'namespace %s\\b' %s/src %s/platform --include=*.cpp" % (ns, ROOT, ROOT)).read().split()
            _NAMESPACES[ns] = {}
            for f in found:
                _NAMESPACES[ns].update(definitions(os.path.relpath(f, ROOT)))
    return _NAMESPACES[ns]


def messages():
    """[(key, English)] of the text-constant catalogue, in catalogue order."""
    result = []
    for path in CATALOGUE_FILES:
        text = read(path)
        own = definitions(path)
        for m in ENTRY.finditer(text):
            key = c_string(m.group(1))
            ref = m.group(2).lstrip(":")
            if "::" in ref:
                ns, name = ref.split("::", 1)
                english = namespace_definitions(ns)[name]
            elif ref in own:
                english = own[ref]
            else:
                english = global_definition(ref)
            result.append((key, english))
    return result + module_texts()


MODULE_TABLE = "src/shell/ResourceStringUnit.cpp"


def module_texts():
    """[(key, English)] of the modules' own texts that the message tables bind."""
    text = read(MODULE_TABLE)
    block = text[text.index("const TLanguageBinding ModuleTexts[]"):]
    block = block[:block.index("};")]
    files = {}
    result = []
    for key, ns, name in re.findall(r'\{"([^"]+)", &(\w+)::(\w+)\}', block):
        if ns not in files:
            found = os.popen("grep -rl 'namespace %s\\b' %s/src --include=*.cpp" % (ns, ROOT)).read().split()
            files[ns] = {}
            for f in found:
                files[ns].update(definitions(os.path.relpath(f, ROOT)))
        result.append((key, files[ns][name] if name in files[ns] else global_definition(name)))
    seen = {k.upper() for k, _ in result}
    for key, english in grouped_texts():
        if key.upper() not in seen:
            seen.add(key.upper())
            result.append((key, english))
    return result


GROUP = re.compile(r'TResStringGroup\s+\w+\s*\{([^}]*)\}')
KEYED = re.compile(r'TResString\s+(\w+)\s*\{\s*(' + STRING + r')\s*,\s*((?:' + STRING + r'\s*)+)\}')


def keyed_elsewhere(ns, name):
    """(key, English) of the constant name of namespace ns defined in some other source file."""
    pattern = "namespace %s\\b" % ns if ns else "TResString +%s *\\{" % name
    found = os.popen("grep -rlE '%s' %s/src %s/platform --include=*.cpp" % (pattern, ROOT, ROOT)).read().split()
    for f in found:
        for m in KEYED.finditer(read(os.path.relpath(f, ROOT))):
            if m.group(1) == name:
                return (c_string(m.group(2)), c_string(m.group(3)))
    return None


def grouped_texts():
    """[(key, English)] of the texts that source files list in a TResStringGroup."""
    found = os.popen("grep -rl 'TResStringGroup [A-Za-z_0-9]*{' %s/src --include=*.cpp" % ROOT).read().split()
    result = []
    for f in sorted(found):
        text = read(os.path.relpath(f, ROOT))
        keyed = {m.group(1): (c_string(m.group(2)), c_string(m.group(3))) for m in KEYED.finditer(text)}
        for g in GROUP.finditer(text):
            for name in re.findall(r'&([\w:]+)', g.group(1)):
                if name in keyed:
                    result.append(keyed[name])
                    continue
                # A constant of another file, named with its namespace.
                ns, _, plain = name.rpartition("::")
                entry = keyed_elsewhere(ns.split("::")[-1] if ns else "", plain)
                if entry:
                    result.append(entry)
    return result


def parse_line(line):
    """(marker, key, original, translation) of a language-file line, or None."""
    first = line.find(';"')
    if first < 1:
        return None
    fields = line[first + 1:]
    second = fields.find(';"')
    if second < 0:
        return None
    original, translation = fields[:second], fields[second + 1:]
    out = []
    for f in (original, translation):
        if f.startswith('"'):
            f = f[1:]
        if f.endswith('"'):
            f = f[:-1]
        out.append(f)
    return line[0], line[1:first], out[0], out[1]


def read_language_file(path, utf8=False):
    if not os.path.exists(path):
        return []
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\xef\xbb\xbf"):
        data, utf8 = data[3:], True
    text = data.decode("utf-8") if utf8 else data.decode("cp1252")
    entries = []
    for line in re.split(r"\r\n|\r|\n", text):
        parsed = parse_line(line)
        if parsed:
            entries.append(parsed)
    return entries


def write_language_file(path, entries):
    lines = ["%s%s;\"%s\";\"%s\"" % e for e in entries]
    text = "\r\n".join(lines) + "\r\n"
    # The files are in the Windows ANSI code page, as the program reads them; a text beyond it
    # is an error to mend in the text, not a reason to write another encoding.
    data = text.encode("cp1252")
    with open(path, "wb") as f:
        f.write(data)


PLACEHOLDER = re.compile(r"%(?:%|(\d+:)?-?(\d+|\*)?(?:\.(\d+|\*))?([A-Za-z])?)")


def placeholders(text):
    """The format arguments a text reads, as Format reads them: index -> type."""
    args = {}
    nxt = 0
    for m in PLACEHOLDER.finditer(text):
        if m.group(0) == "%%":
            continue
        if m.group(1):
            nxt = int(m.group(1)[:-1])
        t = (m.group(4) or "!").lower()
        if t not in "dueefgnmpsx":
            args[-1] = "!"
            break
        args[nxt] = t
        nxt += 1
    return args


def translations():
    return {e[1].upper(): e[3] for e in read_language_file(MESSAGE_FILE)}


def cmd_messages():
    for key, english in messages():
        print("%s\t%s" % (key, encode_breaks(english)))


def cmd_untranslated():
    have = translations()
    seen = set()
    for key, english in messages():
        if key.upper() not in have and key.upper() not in seen:
            seen.add(key.upper())
            print("%s\t%s" % (key, encode_breaks(english)))


def cmd_check():
    have = translations()
    faults = 0
    seen = set()
    for key, english in messages():
        if key.upper() in seen:
            continue
        seen.add(key.upper())
        text = have.get(key.upper())
        if text is None:
            print("no Indonesian text: %s" % key)
            faults += 1
            continue
        want = placeholders(english)
        if -1 not in want and placeholders(text.replace("#13", "\r").replace("#10", "\n")) != want:
            print("placeholders differ: %s: %r / %r" % (key, encode_breaks(english), text))
            faults += 1
    print("%d faults in %d keys" % (faults, len(seen)), file=sys.stderr)
    return 1 if faults else 0


def cmd_merge(files):
    english = {}
    for key, text in messages():
        english.setdefault(key.upper(), (key, encode_breaks(text)))
    current = {e[1].upper(): e for e in read_language_file(MESSAGE_FILE)}
    for path in files:
        with open(path, encoding="utf-8") as f:
            for n, line in enumerate(f, 1):
                line = line.rstrip("\r\n")
                if not line.strip() or line.startswith("#"):
                    continue
                sep = "\t" if "\t" in line else " "
                if sep not in line:
                    sys.exit("%s:%d: no key and text in line" % (path, n))
                key, text = line.split(sep, 1)
                key = key.strip()
                if key.upper() not in english:
                    sys.exit("%s:%d: unknown key %s" % (path, n, key))
                k, e = english[key.upper()]
                current[key.upper()] = ("!", k, e, text)
    # Keys that left the catalogue stay out; the English is taken from the program.
    entries = []
    for upper, e in current.items():
        if upper in english:
            k, eng = english[upper]
            entries.append(("!", k, eng, e[3]))
    entries.sort(key=lambda e: e[1].upper())
    write_language_file(MESSAGE_FILE, entries)


GLOSSARY = os.path.join(ROOT, "scripts", "language-glossary.tsv")


def glossary():
    """{English: Indonesian} of the glossary lines that hold for every kind of component."""
    return {english: indonesian for english, indonesian, prefix in glossary_lines() if not prefix}


def glossary_lines():
    """[(English, Indonesian, component-name prefix or "")]: a third field limits a line to the
    components whose name begins with it (a pop-up menu's items, "pop", take other access keys
    than the buttons of the same caption)."""
    lines = []
    with open(GLOSSARY, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if not line or line.startswith("#") or "\t" not in line:
                continue
            fields = line.split("\t")
            lines.append((fields[0], fields[1], fields[2] if len(fields) > 2 else ""))
    return lines


def glossary_text(lines, key, english):
    """The Indonesian of a caption for the component of a window-file key: the line for the
    longest prefix of the component's name that the glossary gives for this English, else the
    general line; None when the glossary does not know the caption."""
    name = key.rsplit(".", 1)[-1]
    best, best_len = None, -1
    for eng, indonesian, prefix in lines:
        if eng == english and name.lower().startswith(prefix.lower()) and len(prefix) > best_len:
            best, best_len = indonesian, len(prefix)
    return best


# Captions the code sets from the record or the window's mode (a voucher's kind, an account's
# name, a filter mark): a fixed translation would replace them, so the files leave them out and
# the code takes them from the message texts.
SET_BY_CODE = {
    "TfrmJVs", "frmJV", "frmJV.lblTitle", "frmGLAccount", "frmGLBudget", "frmGLHistory",
    "frmGLBudgetAccount", "frmGLAccDummy", "frmMemorize", "frmOBDP", "frmProjectBudget",
    "frmRecurring", "frmRecurrings", "frmVContact", "frmVendorInv", "frmCustomerInv",
    "frmTemplatePriview", "frmNewUser", "frmOpenCompany", "frmMain", "frmList", "frmChooseInvoice",
    "frmMemorizeDetails", "frmExRate", "frmProjectBudget.lblProject", "frmProjectBudget.lblName",
    "frmMemorize.lblTitle", "frmRecurring.lblTitle", "frmOBDP.lblNumber",
}


def cmd_forms_merge(folder):
    lines = glossary_lines()
    # Windows that exist only in the tests.
    test_windows = {"frmEntryDoc", "frmListTest", "frmTemplateDoc", "frmTest", "frmTestDocument"}
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".Ina") or name[:-4] in test_windows or name.startswith("frmTShowPage_"):
            continue
        collected = read_language_file(os.path.join(folder, name), utf8=True)
        target = os.path.join(FOLDER, name)
        entries = read_language_file(target)
        have = {e[1].upper() for e in entries}
        for marker, key, english, _ in collected:
            if key.upper() in have or key in SET_BY_CODE:
                continue
            have.add(key.upper())
            text = glossary_text(lines, key, english)
            if text is not None:
                entries.append(("!", key, english, text))
            else:
                print("%s\t%s\t%s" % (name, key, english))
        if entries:
            write_language_file(target, entries)


def cmd_forms():
    lines = glossary_lines()
    for name in sorted(os.listdir(FOLDER)):
        if not name.endswith(".Ina") or name == "Indonesia.Ina":
            continue
        for e in read_language_file(os.path.join(FOLDER, name)):
            if glossary_text(lines, e[1], e[2]) is None:
                print("%s\t%s\t%s" % (name, e[1], e[2]))


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    cmd = argv[1]
    if cmd == "messages":
        cmd_messages()
    elif cmd == "untranslated":
        cmd_untranslated()
    elif cmd == "check":
        return cmd_check()
    elif cmd == "merge":
        cmd_merge(argv[2:])
    elif cmd == "forms-merge":
        cmd_forms_merge(argv[2])
    elif cmd == "forms":
        cmd_forms()
    else:
        print(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
