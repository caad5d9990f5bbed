# Helpers shared by the shell checks (sourced, not run).

# The command shown in the README's section "## $1": the first line of that
# section indented as a code block, with the lines it continues (a line that
# ends in a backslash goes on in the next), exactly as a reader would copy it.
polecenie_z_readme() {
  awk -v section="## $1" '
    $0 == section { inside = 1; next }
    inside && !found && /^## / { exit }
    inside && (found || /^    /) {
      sub(/^    /, ""); print; found = 1
      if (!/\\$/) exit
    }
    END { if (!found) exit 1 }' "${2:-README.md}"
}

# The answers of the shortest way to the good ending, from the title screen
# to the closing wait.
dobre_odpowiedzi() {
  echo "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/fuzz/korpus/gra/dobre_zakonczenie"
}

# Succeeds when the transcript in file $1 ends with the good ending's last
# line, in code page 852 as the game writes it into a file.
konczy_sie_dobrze() {
  printf ' ŻYLI DŁUGO I SZCZĘŚLIWIE (TYGRYS TEŻ)\n' | iconv -f UTF-8 -t CP852 |
    cmp -s - <(tail -n 1 "$1")
}
