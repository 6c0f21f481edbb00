echo
echo "  Files in $(pwd):"
echo
ls -l | sed 's/^/  /'
echo
printf '  Hit Enter...'
read answer
