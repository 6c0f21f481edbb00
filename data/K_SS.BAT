echo System status
date
uptime
df -h . | tail -n 1
echo Hit Enter to go back
read answer
