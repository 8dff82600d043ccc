-- Schema-wide guarantees: row-level security everywhere, nothing for anonymous callers, safe definer functions, change feeds.
begin;
select no_plan();

select is(
  (select array_agg(c.relname::text order by c.relname) from pg_class c
   where c.relnamespace = 'public'::regnamespace and c.relkind = 'r' and not c.relrowsecurity),
  null, 'every table in public has row-level security on');

select is(
  (select array_agg(c.relname::text order by c.relname) from pg_class c
   where c.relnamespace = 'public'::regnamespace and c.relkind = 'r'
     and has_table_privilege('anon', c.oid, 'select, insert, update, delete, truncate, references, trigger')),
  null, 'anonymous callers hold no privilege on any table');

select is(
  (select array_agg(c.relname::text order by c.relname) from pg_class c
   where c.relnamespace = 'public'::regnamespace and c.relkind = 'r'
     and has_table_privilege('authenticated', c.oid, 'truncate, references, trigger')),
  null, 'signed-in callers cannot truncate, reference or add triggers');

select is(
  (select array_agg(p.oid::regprocedure::text order by 1) from pg_proc p
   where p.pronamespace in ('public'::regnamespace, 'private'::regnamespace) and p.prosecdef
     and not coalesce(p.proconfig @> array['search_path=""'], false)),
  null, 'every definer function runs with an empty search_path');

select is(
  (select array_agg(p.oid::regprocedure::text order by 1) from pg_proc p
   where p.pronamespace = 'public'::regnamespace and has_function_privilege('anon', p.oid, 'execute')
     and not exists (select 1 from pg_depend d where d.classid = 'pg_proc'::regclass and d.objid = p.oid and d.deptype = 'e')),
  null, 'anonymous callers may call no function of ours');

select is(
  (select array_agg(c.relname::text order by c.relname) from pg_class c
   where c.relnamespace = 'private'::regnamespace and c.relkind = 'r'
     and (has_table_privilege('authenticated', c.oid, 'select, insert, update, delete')
          or has_table_privilege('anon', c.oid, 'select, insert, update, delete'))),
  null, 'the private configuration is out of the callers'' reach');

select set_eq(
  $$select tablename::text from pg_publication_tables where pubname = 'supabase_realtime' and schemaname = 'public'$$,
  array['profiles_public', 'team_messages', 'direct_messages', 'forum_posts', 'forum_replies', 'notifications'],
  'the change feeds the client listens to are published');

select * from finish();
rollback;
