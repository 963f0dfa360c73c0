#!/usr/bin/env bash
# Fails on an #include against the layer order of src/. Each folder of src/ is one library and may include headers
# of the libraries below it only:
#     base       <- base
#     gui        <- base, gui
#     app        <- base, gui, app
#     simulator  <- base, simulator          (the simulator stands on the widget-free library alone)
#     cli        <- base, cli                (so does the command-line tool)
# and a page never includes another page's folder (gui/pages/<a>/ may not include gui/pages/<b>/): what two pages
# share belongs in gui/kit/. Headers are included as "<library>/<folder>/<file>.h"; a name without a folder must be a
# file beside the includer (or a generated .moc).
#     bash scripts/check_layers.sh [source folder, default src]
set -euo pipefail
cd "$(dirname "$0")/.."
SRC=${1:-src}

find "$SRC" \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z | xargs -0 perl -e '
    my %allowed = (
        base      => { base => 1 },
        gui       => { base => 1, gui => 1 },
        app       => { base => 1, gui => 1, app => 1 },
        simulator => { base => 1, simulator => 1 },
        cli       => { base => 1, cli => 1 },
    );
    my $src = shift @ARGV;
    my $bad = 0;
    for my $file (@ARGV) {
        (my $rel = $file) =~ s{^\Q$src\E/}{};
        my ($lib) = $rel =~ m{^([^/]+)/};
        next unless defined $lib;
        if (!exists $allowed{$lib}) {
            print "$file: the folder \"$lib\" is no library of the layer order (scripts/check_layers.sh)\n";
            $bad = 1;
            next;
        }
        my ($page) = $rel =~ m{^gui/pages/([^/]+)/};
        (my $dir = $file) =~ s{/[^/]+$}{};
        open my $fh, "<", $file or die "$file: $!";
        while (my $line = <$fh>) {
            next unless $line =~ /^\s*#\s*include\s+"([^"]+)"/;
            my $inc = $1;
            if ($inc !~ m{/}) {
                next if $inc =~ /\.moc$/ || -e "$dir/$inc";
                print "$file:$.: \"$inc\" names no library folder: include it as \"<library>/<folder>/<file>\"\n";
                $bad = 1;
                next;
            }
            my ($to) = $inc =~ m{^([^/]+)/};
            if (!$allowed{$lib}{$to}) {
                my $may = join(", ", sort keys %{$allowed{$lib}});
                print "$file:$.: \"$inc\": $lib may include $may only; $to is not below it\n";
                $bad = 1;
                next;
            }
            if (defined $page && $inc =~ m{^gui/pages/([^/]+)/} && $1 ne $page) {
                print "$file:$.: \"$inc\": the page folder $page includes the page folder $1; move what both use into gui/kit/\n";
                $bad = 1;
            }
        }
        close $fh;
    }
    exit $bad;
' "$SRC" && echo "layers: every include of $SRC follows the layer order"
