#!/usr/bin/python3
# Makes a page of the user guide from its Markdown source with Debian's
# python3-markdown: guide_html.py SOURCE.md OUTPUT.html
#
# The source begins with a few header lines (title, lang) that the converter's
# meta extension reads; headings carry their own ids ({#setup}), the same in
# both languages, so that links between the sections do not depend on the
# heading's words.
import sys

import markdown

PAGE = """<!DOCTYPE html>
<html lang="{lang}">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{title}</title>
<style>
body {{ font-family: "Yu Gothic UI", "Meiryo", "Noto Sans CJK JP", sans-serif;
       max-width: 60em; margin: 1em auto; padding: 0 1em; line-height: 1.6; color: #222; }}
h1 {{ border-bottom: 2px solid #446; }}
h2 {{ border-bottom: 1px solid #99a; margin-top: 2em; }}
code, pre {{ font-family: "Consolas", "MS Gothic", "Noto Sans Mono CJK JP", monospace; }}
pre {{ background: #f4f4f8; padding: 0.6em; overflow-x: auto; }}
code {{ background: #f4f4f8; padding: 0 0.2em; white-space: pre-wrap; }}
pre code {{ background: none; padding: 0; }}
table {{ border-collapse: collapse; margin: 0.5em 0; }}
th, td {{ border: 1px solid #bbc; padding: 0.2em 0.5em; vertical-align: top; }}
th {{ background: #eef; }}
img {{ max-width: 100%; max-height: 22em; }}
td img {{ max-width: 16em; }}
.toc {{ background: #f8f8fb; border: 1px solid #dde; padding: 0.2em 1em; }}
</style>
</head>
<body>
{body}
</body>
</html>
"""


def main():
    source, output = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    converter = markdown.Markdown(
        extensions=["meta", "tables", "attr_list", "fenced_code", "toc"],
        extension_configs={"toc": {"toc_depth": "2-3"}})
    body = converter.convert(text)
    meta = converter.Meta
    page = PAGE.format(lang=meta["lang"][0], title=meta["title"][0], body=body)
    with open(output, "w", encoding="utf-8", newline="\n") as f:
        f.write(page)


if __name__ == "__main__":
    main()
