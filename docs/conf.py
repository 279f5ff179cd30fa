# The manual's settings for Sphinx. The pages are MyST Markdown; the build
# (the CMake target "docs") treats every warning as an error.
project = "Morvane"
author = "Morvane developers"
copyright = "Morvane developers"
# CMake passes the project's version with -D version=...; this is the
# fallback for a build by hand.
version = release = "0.1"

extensions = ["myst_parser"]
source_suffix = {".md": "markdown"}
root_doc = "index"
exclude_patterns = ["_build", "examples", "expectations", "README.md"]
myst_heading_anchors = 3
myst_enable_extensions = ["colon_fence", "deflist"]

# The theme that comes with Sphinx: the manual needs no other package.
html_theme = "alabaster"
html_theme_options = {
    "description": "text adventures in plain files",
    "fixed_sidebar": True,
    "page_width": "1100px",
    "sidebar_width": "230px",
}
html_sidebars = {"**": ["about.html", "navigation.html", "searchbox.html"]}
html_title = "Morvane manual"
html_show_sourcelink = False
# Quest files and walkthroughs are shown as they are, without colouring.
highlight_language = "none"
html_static_path = ["_static"]
html_css_files = ["morvane.css"]
