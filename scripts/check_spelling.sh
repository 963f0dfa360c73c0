#!/usr/bin/env bash
# Spell-checks the interface texts: every Kazakh translation in translations/*.ts with hunspell's kk_KZ dictionary
# (Debian's hunspell-kk), every Russian source text there with ru_RU (hunspell-ru). A word the dictionary lacks
# passes only when the project's word list holds it: translations/kk_words.txt and translations/ru_words.txt, one
# word a line, '#' starts a comment. Such a word is added there once, after a person has looked at it.
#
#     bash scripts/check_spelling.sh            # fails naming each unknown word and the text that holds it
#     bash scripts/check_spelling.sh --words    # only the unknown words, one a line (to review and add them)
#
# Before checking, a text loses what is no word: placeholders (%1, %L1, %n, %s, %.2f), markup and entities,
# accelerator marks (&), key names after a tab, file name patterns (*.png), numbers, and single letters ("X-есебі", "Z").
set -euo pipefail
cd "$(dirname "$0")/.."

for dict in kk_KZ ru_RU; do
    if [ ! -f "/usr/share/hunspell/$dict.dic" ]; then
        echo "check_spelling: the hunspell dictionary $dict is missing (bash scripts/setup.sh installs it)" >&2
        exit 2
    fi
done

exec python3 - "$@" <<'PY'
import glob
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

words_only = "--words" in sys.argv[1:]

PLACEHOLDER = re.compile(r"%(?:L?\d+|n|%|[-+ #0]*\d*(?:\.\d+)?[a-zA-Z])")
MARKUP = re.compile(r"<[^>]*>|&[a-zA-Z]+;|&#\d+;")
SHORTCUT = re.compile(r"\t.*$", re.M)
PATTERN = re.compile(r"\*(?:\.\w+)?")  # file name patterns of a filter: "(*.png)", "(*)"
# A word: letters, joined by hyphens or apostrophes ("Қолма-қол", "ФДО-ға").
WORD = re.compile(r"[^\W\d_]+(?:[-'’][^\W\d_]+)*")


def clean(text):
    text = SHORTCUT.sub(" ", text)
    text = MARKUP.sub(" ", text)
    text = PLACEHOLDER.sub(" ", text)
    text = PATTERN.sub(" ", text)
    text = text.replace("&&", "\0").replace("&", "").replace("\0", "&")
    return text


def words_of(text):
    return [w for w in WORD.findall(clean(text)) if len(w) > 1]


def word_list(path):
    words = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                words.add(line)
    return words


def hunspell_verdicts(dictionary, words):
    """Whether hunspell knows each word; a word it splits (at a hyphen) is known when every part is."""
    words = sorted(words)
    if not words:
        return {}
    # One word a line, each escaped with '^' so that no word is read as a command; an empty line ends each answer.
    feed = "".join("^" + w + "\n" for w in words)
    out = subprocess.run(["hunspell", "-d", dictionary, "-a", "-i", "utf-8"], input=feed, capture_output=True,
                         text=True, encoding="utf-8", check=True).stdout.split("\n")
    answers, current = [], []
    for line in out[1:]:  # the first line names the program
        if line == "":
            answers.append(current)
            current = []
        else:
            current.append(line)
    if len(answers) < len(words):
        sys.exit("check_spelling: hunspell answered %d of %d words" % (len(answers), len(words)))
    return {w: all(a[:1] in ("*", "+", "-") for a in answer) for w, answer in zip(words, answers)}


def known(word, listed, verdicts):
    def listed_form(w):
        return w in listed or w.lower() in listed or (w[:1].lower() + w[1:]) in listed

    if listed_form(word) or verdicts.get(word):
        return True
    parts = re.split(r"[-'’]", word)
    return len(parts) > 1 and all(listed_form(p) or verdicts.get(p) or len(p) == 1 for p in parts)


# (language, texts): each text with where it comes from.
texts = {"kk": [], "ru": []}
for ts in sorted(glob.glob("translations/*.ts")):
    root = ET.parse(ts).getroot()
    target = (root.get("language") or "").split("_")[0]
    source = (root.get("sourcelanguage") or "").split("_")[0]
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            where = "%s, %s" % (ts, name)
            text = message.findtext("source") or ""
            if source in texts:
                texts[source].append((text, where))
            translation = message.find("translation")
            if translation is None or translation.get("type") in ("obsolete", "vanished"):
                continue
            forms = [f.text or "" for f in translation.iter("numerusform")] or [translation.text or ""]
            if target in texts:
                texts[target].extend((form, where) for form in forms)

dictionaries = {"kk": ("kk_KZ", "translations/kk_words.txt"), "ru": ("ru_RU", "translations/ru_words.txt")}
faults, unknown = [], set()
for language, entries in texts.items():
    dictionary, list_file = dictionaries[language]
    listed = word_list(list_file)
    candidates = set()
    for text, _ in entries:
        for w in words_of(text):
            candidates.add(w)
            candidates.update(p for p in re.split(r"[-'’]", w) if len(p) > 1)
    verdicts = hunspell_verdicts(dictionary, candidates)
    seen = set()
    for text, where in entries:
        for w in words_of(text):
            if known(w, listed, verdicts):
                continue
            unknown.add((language, w))
            if (w, text) not in seen:
                seen.add((w, text))
                faults.append('%s: unknown word "%s" in "%s" (%s); fix it, or add it to %s' %
                              (language, w, text.replace("\n", "\\n"), where, list_file))

if words_only:
    for language, w in sorted(unknown):
        print(language, w)
    sys.exit(0)
if faults:
    print("\n".join(faults), file=sys.stderr)
    print("check_spelling: %d unknown word(s)" % len(unknown), file=sys.stderr)
    sys.exit(1)
print("check_spelling: %d Kazakh and %d Russian texts, no unknown words" % (len(texts["kk"]), len(texts["ru"])))
PY
