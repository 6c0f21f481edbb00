echo
df -h | sed 's/^/  /'
echo
printf '  Hit Enter...'
read answer
