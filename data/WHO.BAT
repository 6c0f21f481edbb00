echo
echo "  You are $(id -un)."
who | sed 's/^/  /'
echo
printf '  Hit Enter...'
read answer
