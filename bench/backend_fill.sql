-- Fills the team-space backend with 100,000 rows per main table around one busy account (user 1), for the read benchmark.
set session_replication_role = replica;  -- bulk rows, no per-row triggers; derived rows are filled below
do $$ begin perform setseed(0.42); end $$;

insert into auth.users (email, email_confirmed_at)
select 'user' || i || '@bench.test', now() from generate_series(1, 2000) i;
create temp table people as
select row_number() over (order by (substring(email from 5 for position('@' in email) - 5))::int) as n, id
from auth.users;
create unique index on people (n);

insert into public.profiles (id, email, display_name, handle)
select p.id, 'user' || p.n || '@bench.test', 'User ' || p.n, 'user' || p.n from people p;
insert into public.profiles_public (id, display_name, handle, dm_enabled)
select id, display_name, handle, dm_enabled from public.profiles;

-- 1,000 teams, each with its owner and nine members; user 1 owns team 1.
insert into public.teams (name, owner_id, visibility, created_at)
select 'Team ' || t, p.id, 'private', now() - (t || ' minutes')::interval
from generate_series(1, 1000) t join people p on p.n = t;
create temp table team_numbers as
select row_number() over (order by name_number) as t, id
from (select id, substring(name from 6)::int as name_number from public.teams) x;
insert into public.team_members (team_id, user_id, email, display_name, role, status)
select tn.id, p.id, 'user' || p.n || '@bench.test', 'User ' || p.n, case when k = 0 then 'owner' else 'member' end, 'accepted'
from team_numbers tn
cross join generate_series(0, 9) k
join people p on p.n = case when k = 0 then tn.t else ((tn.t + k * 97) % 2000) + 1 end;

-- 100,000 chat messages: 20,000 in team 1, the rest spread over the others, over 90 days.
insert into public.team_messages (team_id, author_id, author_name, body, created_at)
select tn.id, p.id, 'User ' || p.n, 'message ' || i, now() - (random() * interval '90 days')
from generate_series(1, 100000) i
join team_numbers tn on tn.t = case when i <= 20000 then 1 else 2 + (i % 999) end
join people p on p.n = 1 + (i % 10);

-- 100,000 direct messages: 5,000 to or from user 1 with 200 correspondents, a tenth of what it received unread.
insert into public.direct_messages (sender_id, recipient_id, sender_name, body, read_at, created_at)
select s.id, r.id, 'User ' || s.n, 'dm ' || i,
       case when random() < 0.1 then null else now() end,
       now() - (random() * interval '180 days')
from generate_series(1, 100000) i
cross join lateral (select case when i <= 5000 then (case when i % 2 = 0 then 1 else 2 + (i % 200) end)
                                else 2 + (i % 1999) end as sn,
                           case when i <= 5000 then (case when i % 2 = 0 then 2 + (i % 200) else 1 end)
                                else 2 + ((i * 7 + 1) % 1999) end as rn) pair
join people s on s.n = pair.sn
join people r on r.n = pair.rn
where pair.sn <> pair.rn;

-- 100,000 forum posts over a year and 100,000 replies, 20,000 of them on one post.
insert into public.forum_posts (author_id, author_name, title, body, tags, created_at)
select p.id, 'user' || p.n, 'Post ' || i, 'body of post ' || i,
       case i % 4 when 0 then '{bug}' when 1 then '{feature,help}' when 2 then '{ship}' else '{}' end::text[],
       now() - (random() * interval '365 days')
from generate_series(1, 100000) i join people p on p.n = 1 + (i % 2000);
create temp table post_numbers as select row_number() over (order by id) as k, id from public.forum_posts;
create unique index on post_numbers (k);
insert into public.forum_replies (post_id, author_id, author_name, body, created_at)
select pn.id, p.id, 'user' || p.n, 'reply ' || i, now() - (random() * interval '300 days')
from generate_series(1, 100000) i
join post_numbers pn on pn.k = case when i <= 20000 then 1 else 1 + ((i * 7919) % 100000) end
join people p on p.n = 1 + (i % 2000);
update public.forum_posts fp set reply_count = c.n
from (select post_id, count(*) as n from public.forum_replies group by post_id) c
where c.post_id = fp.id;

-- 100,000 notifications: 2,000 for user 1 (500 unread), the rest spread over everyone.
insert into public.notifications (user_id, kind, title, body, link, read, created_at)
select p.id, 'dm', 'Notification ' || i, null, '/messages',
       case when i <= 2000 then i > 500 else random() < 0.8 end,
       now() - (random() * interval '60 days')
from generate_series(1, 100000) i
join people p on p.n = case when i <= 2000 then 1 else 2 + (i % 1999) end;

set session_replication_role = origin;
analyze;
